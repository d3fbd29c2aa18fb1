/*
 * Tests the settings store, which keeps keyed ints, floats and strings in settings.json in the
 * config folder. The usual path is to set values, step the world so that pending changes are
 * written, and then restart it to load the file or read the file directly. Several tests put
 * damaged text, extreme numbers or a folder where the file belongs, to see what the store makes of
 * it. Others watch the write count or the file itself to learn when a write happens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <regex>
#include <sstream>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(SettingsStoreTest, ValuesSurviveARestartAndKindsAreKeptApart) {
    voltrun::TestWorld tw;
    SettingsStore& s = tw->settings();
    EXPECT_FALSE(s.HasKey("Music Volume"));
    EXPECT_FLOAT_EQ(s.GetFloat("Music Volume", -3.5f), -3.5f);
    s.SetFloat("Music Volume", -35.0f);
    s.SetInt("Use 30 FPS", 1);
    s.SetString("Name", "Robo");
    tw.Step();
    tw.Restart();
    // Fetched again after the restart, since s was taken from the world before it.
    SettingsStore& again = tw->settings();
    EXPECT_FLOAT_EQ(again.GetFloat("Music Volume"), -35.0f);
    EXPECT_EQ(again.GetInt("Use 30 FPS"), 1);
    EXPECT_EQ(again.GetString("Name"), "Robo");
    // A whole number asked for as a float is that number; a float asked for as an int gives the default.
    EXPECT_FLOAT_EQ(again.GetFloat("Use 30 FPS", 9.0f), 1.0f);
    // The stored -35.0 is a whole number, but it was set as a float and the file keeps that kind,
    // so the default 4 comes back.
    EXPECT_EQ(again.GetInt("Music Volume", 4), 4);
    EXPECT_FLOAT_EQ(again.GetFloat("Name", 2.0f), 2.0f);
    // No temporary file may be left beside the settings once they are written.
    EXPECT_FALSE(std::filesystem::exists(tw.configDir() / "settings.json.tmp"));
}

TEST(SettingsStoreTest, ACorruptFileMeansDefaultsAndOneError) {
    voltrun::TestWorld tw;
    tw->settings().SetInt("Rated App", 1);
    tw.Step();
    {
        // The inner scope closes the stream, so the broken text is in the file before the restart
        // reads it.
        std::ofstream out(tw.configDir() / "settings.json", std::ios::trunc);
        out << "{ this is not json";
    }
    tw.Restart();
    EXPECT_FALSE(tw->settings().HasKey("Rated App"));
    EXPECT_EQ(tw.log().CountLevel(LogLevel::Error), 1);
    tw->settings().SetInt("Rated App", 0);
    tw.Step();
    tw.Restart();
    // The default 5 differs from the stored 0, so a 0 here can only come from the file: the store
    // writes again after a corrupt start.
    EXPECT_EQ(tw->settings().GetInt("Rated App", 5), 0);
}

TEST(SettingsStoreTest, AnUnreadableFileIsKeptAsideBeforeDefaultsAreWritten) {
    voltrun::TestWorld tw;
    const std::filesystem::path file = tw.configDir() / "settings.json";
    // Valid up to the point where it breaks off, like a file whose writing was cut short.
    const std::string damaged = "{ \"Music Volume\": -12.5, \"Use Google\": 1, ";
    tw->settings().SetInt("Rated App", 1);
    tw.Step();
    {
        std::ofstream out(file, std::ios::trunc);
        out << damaged;
    }
    tw.Restart();
    // This change makes the next step write settings.json; the damaged text has to be set aside
    // before that.
    tw->settings().SetFloat("SFX Volume", -3.0f);
    tw.Step();

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(tw.configDir()))
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(settings\.json\.corrupt-\d{8}-\d{6})")));
    std::ifstream in(kept[0]);
    std::stringstream text;
    text << in.rdbuf();
    // The kept copy must match byte for byte, so that nothing in it is lost.
    EXPECT_EQ(text.str(), damaged);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "Unreadable settings file kept as " + kept[0].string()));
    tw.Restart();
    EXPECT_FLOAT_EQ(tw->settings().GetFloat("SFX Volume"), -3.0f);
}

TEST(SettingsStoreTest, NumbersPastTheIntRangeSaturate) {
    voltrun::TestWorld tw;
    {
        std::ofstream out(tw.configDir() / "settings.json", std::ios::trunc);
        out << R"({"Num Loads": 99999999999, "Low": -99999999999, "Huge": 1e300})";
    }
    tw.Restart();
    EXPECT_EQ(tw->settings().GetInt("Num Loads"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(tw->settings().GetInt("Low"), -2147483647 - 1);
    // 1e300 is far beyond the float range; the check accepts the largest finite float as well as
    // infinity.
    EXPECT_GT(tw->settings().GetFloat("Huge"), 3.0e38f);
}

// A pause or a quit may be the last the game hears before it is ended: what is pending is written at once.
TEST(SettingsStoreTest, APauseOrAQuitWritesWhatIsPending) {
    voltrun::TestWorld tw;
    const std::filesystem::path file = tw.configDir() / "settings.json";
    const auto stored = [&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    tw->settings().SetFloat("Music Volume", -0.5f);
    // No step comes between the set and the pause, so the write has to come from the pause itself.
    tw->AppPause(true);
    EXPECT_NE(stored().find("-0.5"), std::string::npos) << stored();
    tw->settings().SetInt("Use 30 FPS", 1);
    tw->AppQuit();
    EXPECT_NE(stored().find("\"Use 30 FPS\": 1"), std::string::npos) << stored();
}

// Every write of the settings is durable, and so costs the disk's time: a start that sets what is already there
// writes nothing. A change of value or of kind is written, and after a write that failed any set writes again.
TEST(SettingsStoreTest, SettingTheValueAKeyHoldsWritesNothing) {
    voltrun::TestWorld tw;
    SettingsStore& s = tw->settings();
    s.SetInt("Use Google", 1);
    s.SetFloat("Music Volume", -20.0f);
    s.SetString("Name", "Robo");
    tw.Step();
    // The baseline for the counts below; how many writes the three sets took does not matter, only
    // that there was one.
    const std::uint64_t written = s.writeCount();
    ASSERT_GE(written, 1u);

    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> set;
        bool writes;
    };
    // The order matters, since each case starts from what the ones before it left. "The int back"
    // writes only because "another int" has just stored 0, and the next case changes int 1 to
    // float 1.0, a change of kind alone.
    const Case cases[] = {
        {"the same int", [](SettingsStore& t) { t.SetInt("Use Google", 1); }, false},
        {"the same float", [](SettingsStore& t) { t.SetFloat("Music Volume", -20.0f); }, false},
        {"the same string", [](SettingsStore& t) { t.SetString("Name", "Robo"); }, false},
        {"another int", [](SettingsStore& t) { t.SetInt("Use Google", 0); }, true},
        {"the int back", [](SettingsStore& t) { t.SetInt("Use Google", 1); }, true},
        {"another kind with the same number", [](SettingsStore& t) { t.SetFloat("Use Google", 1.0f); }, true},
        {"another string", [](SettingsStore& t) { t.SetString("Name", "Rob"); }, true},
        {"a new key", [](SettingsStore& t) { t.SetInt("Num Loads", 1); }, true},
    };
    // Running total: the three repeated values add nothing and the five changes add one each, so
    // it ends at written + 5.
    std::uint64_t expected = written;
    for (const Case& c : cases) {
        c.set(s);
        tw.Step();
        expected += c.writes ? 1 : 0;
        EXPECT_EQ(s.writeCount(), expected) << c.name;
    }

    // The file's place taken by a folder: the write fails, and the same value set again is written once it can be.
    const std::filesystem::path file = tw.configDir() / "settings.json";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    s.SetInt("Num Loads", 2);
    tw.Step();
    // A failed write is not counted.
    EXPECT_EQ(s.writeCount(), expected);
    std::filesystem::remove(file);
    // The store already holds 2, so this set would normally be skipped; it writes because the last
    // attempt failed.
    s.SetInt("Num Loads", 2);
    tw.Step();
    EXPECT_EQ(s.writeCount(), expected + 1);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"Num Loads\": 2"), std::string::npos) << text.str();
}
