/*
 * Checks which links may leave the application and how they reach the system, along with the quit
 * path and the device facts. Sanitize turns a link into the text to open, or an empty string to
 * refuse it; OpenURL passes the accepted ones to a replaceable opener, and ExternalLink::Open
 * starts xdg-open found through PATH. Tests that change process-wide state, such as the identifier
 * or PATH, put the old value back before they end.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ExternalLink.h"
#include "engine/core/SystemInfo.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct LinkCase {
    std::string url;
    std::string opened; // empty: refused
};
} // namespace

// Web links pass unchanged, even with an upper-case scheme, and a market link with a plain id
// becomes its web address. Other schemes, a missing host or id, extra market parameters, spaces,
// line breaks and a link of 3010 characters are refused.
TEST(ExternalLink, OnlyWebLinksWithAHostAreOpened) {
    const std::vector<LinkCase> cases = {
        {"https://voltrun.example/store?x=1#top", "https://voltrun.example/store?x=1#top"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"market://details?id=com.voltrun.game", "https://play.google.com/store/apps/details?id=com.voltrun.game"},
        {"market://details?id=com.voltrun.game&x=$(reboot)", ""},
        {"market://details?id=", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://host/a b", ""},
        {"https://host/\n--new-window", ""},
        {"https://host/`id`", "https://host/`id`"}, // harmless: no shell ever sees it
        {"", ""},
        {"https://h/" + std::string(3000, 'a'), ""},
    };
    for (const LinkCase& c : cases) EXPECT_EQ(ExternalLink::Sanitize(c.url), c.opened) << c.url;
}

class ApplicationTest : public voltrun::WorldTest {};

TEST_F(ApplicationTest, OpenUrlHandsTheCheckedLinkToTheOpenerAndRefusesTheRest) {
    std::vector<std::string> opened;
    // Replaces the system opener, so the test records links instead of launching a browser.
    Application::SetLinkOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=" + Application::identifier()));
    EXPECT_FALSE(Application::OpenURL("ftp://files.example"));
    // One entry after two calls shows that the refused link never reached the opener.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.voltrun.game");
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Refused to open link: ftp://files.example"));
}

TEST_F(ApplicationTest, TheIdentifierIsConfigurationAndQuitStopsTheWorld) {
    const std::string before = Application::identifier();
    Application::SetIdentifier("org.example.arena");
    EXPECT_EQ(Application::identifier(), "org.example.arena");
    // The identifier is shared by the whole process, and the test above expects the default one in
    // its store link.
    Application::SetIdentifier(before);

    struct Watcher : Component {
        int quits = 0;
        void OnAppQuit() override { ++quits; }
    };
    Watcher& w = world().CreateObject("Watcher").AddComponent<Watcher>();
    Application::Quit();
    // The callback has already run when Quit returns; no step is needed.
    EXPECT_EQ(w.quits, 1);
    EXPECT_TRUE(world().quitRequested());
}

TEST(DeviceInfo, ShaderLevelFollowsTheOpenGlVersion) {
    const struct {
        int major, minor, level;
    } cases[] = {{2, 1, 30}, {3, 0, 35}, {3, 2, 35}, {3, 3, 45}, {4, 0, 46}, {4, 2, 46}, {4, 3, 50}, {4, 6, 50}};
    // The pairs sit on both sides of each change: 3.2 gives 35 but 3.3 gives 45, and 4.2 gives 46
    // but 4.3 gives 50.
    for (const auto& c : cases) EXPECT_EQ(DeviceInfo::ShaderLevelForGl(c.major, c.minor), c.level) << c.major << c.minor;
}

TEST_F(ApplicationTest, HeadlessFactsTakeTheShaderLevelFromTheSettings) {
    SystemInfo info;
    DeviceInfo::FillHeadless(info, world().settings());
    EXPECT_EQ(info.graphicsShaderLevel, 50);
    EXPECT_EQ(info.graphicsDeviceName, "Null Device");
    EXPECT_GE(info.processorCount, 1);
    EXPECT_GT(info.systemMemorySize, 0);
    // The setting is read on each fill, so the second call must overwrite the 50 from the first.
    world().settings().SetInt("Shader Level", 35);
    DeviceInfo::FillHeadless(info, world().settings());
    EXPECT_EQ(info.graphicsShaderLevel, 35);
}

TEST_F(ApplicationTest, TheSystemOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open that records its arguments.
    const auto bin = tw.dataDir() / "bin";
    std::filesystem::create_directories(bin);
    const auto out = tw.dataDir() / "opened.txt";
    {
        // The block closes the stream before the script is run, since a file still open for
        // writing may be incomplete or refuse to start.
        std::ofstream script(bin / "xdg-open");
        // Writes the argument count and the first argument to a temporary name, then renames it.
        // Once opened.txt exists its content is therefore complete.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \"" << out.string()
               << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // A shell would expand or split this text, so receiving it unchanged as one argument proves
    // that none was involved.
    const std::string link = "https://voltrun.example/share?a=1&b=$(touch${IFS}/tmp/pwned);x'y\"z";
    const bool ok = ExternalLink::Open(link);
    // Open may return before the script has finished, so this waits for the file, up to 500 * 10
    // ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Restored before the assertion, which would leave the test early on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(ok);
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + link);
}

TEST_F(ApplicationTest, AMissingOpenerIsReportedNotFatal) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A folder that does not exist as the whole search path makes the lookup fail even where
    // xdg-open is installed.
    setenv("PATH", (tw.dataDir() / "nowhere").c_str(), 1);
    const bool ok = ExternalLink::Open("https://voltrun.example");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "No xdg-open to open link: https://voltrun.example"));
}
