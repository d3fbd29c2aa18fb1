/*
 * Starts the built program with chosen arguments and judges it from outside: by its exit code, its
 * error output, its JSON summary line and the files it leaves. Exit code 0 stands for a run that
 * ended normally, 1 for a failure on the machine such as a folder that cannot be written, and 2
 * for arguments that were refused. Runs that play get temporary data and settings folders, so
 * tests share no saved state. The windowed and offscreen tests further down also control the
 * environment, because a display and OpenGL may be absent where they run.
 */
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

TEST(CommandLine, AHeadlessRunEndsWithItsSummaryLine) {
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--frames", "60", "--data-dir", data.path(), "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["frames"], 60);
    EXPECT_NEAR(r.summary["time"].get<double>(), 1.0, 1e-3);
}

// Each case pairs bad arguments with a piece of text that the error output must contain, so a
// refusal for some other reason does not pass. The rest of the command line is filled in to be
// valid, which leaves the case's own argument as the one thing to refuse.
TEST(CommandLine, BadArgumentsExitTwoWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--frames", "-3"}, "--frames"}, Case{{"--level", "classic:x"}, "--level"},
                          Case{{"--no-such-option"}, "no-such-option"}, Case{{"--link", "file:///etc/passwd"}, "--link"},
                          // Values the game would take and then never finish, or quietly change.
                          Case{{"--level", "classic:9:0"}, "no level 9"}, Case{{"--level", "survival:4"}, "no survival mode"},
                          Case{{"--level", "classic:1:9"}, "variants 0 to 8"}, Case{{"--seconds", "nan"}, "--seconds"},
                          Case{{"--seconds", "inf"}, "--seconds"}, Case{{"--seconds", "-2"}, "--seconds"},
                          Case{{"--seed", "18446744073709551616"}, "past its range"}, Case{{"--seed", "-1"}, "--seed"},
                          Case{{"--services", "gpgs=explode"}, "explode"}, Case{{"--services", "printer=fail"}, "printer"},
                          Case{{"--headless", "--screenshot", "end.png"}, "--screenshot"}}) {
        // Each would otherwise start (and write to) the data folder: an argument error stops before it.
        TempDir data;
        std::vector<std::string> args = c.args;
        // Captures the list by reference, so it also sees options appended after this point.
        auto has = [&args](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };
        // Should a value get through, the run still ends at once.
        if (!has("--headless")) args.push_back("--headless");
        // A case that brings its own --frames, such as the one with -3, keeps it: a second, valid
        // value must not stand beside the bad one under test.
        if (!has("--frames")) args.insert(args.end(), {"--frames", "5"});
        // The folder "d" does not exist yet. If it exists after the run, the program got past its
        // argument check and began to set up its data.
        args.insert(args.end(), {"--data-dir", (data.path() / "d").string()});
        RunResult r = RunProgram(args);
        // A case may consist of a single argument, as --no-such-option does, so the second is
        // printed only where there is one.
        EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "d")) << c.args[0];
    }
}

// 18446744073709551615 is 2^64 - 1, the top of an unsigned 64-bit number. The bad-argument cases
// hold the value one higher, so the two tests together pin the limit from both sides.
TEST(CommandLine, TheLargestSeedIsTaken) {
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--frames", "2", "--seed", "18446744073709551615", "--data-dir", data.path(),
                              "--config-dir", config.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(CommandLine, VersionNamesTheProgramItsVersionAndCommit) {
    RunResult r = RunProgram({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // rfind with start position 0 can match only at the beginning, so this is a starts-with check.
    // VOLTRUN_VERSION is a string literal that the compiler joins to the text before it.
    EXPECT_EQ(r.out.rfind("voltrun " VOLTRUN_VERSION, 0), 0u) << r.out;
    // The commit is checked only when the sources lie in a git checkout; a build from an unpacked
    // archive has no commit to name. The pattern wants twelve lowercase hex digits, then
    // "-modified" or nothing, and the closing bracket at the end of the output.
    if (std::filesystem::exists(std::filesystem::path(VOLTRUN_SOURCE_DIR) / ".git")) {
        EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\(commit [0-9a-f]{12}(-modified)?\)\n$)"))) << r.out;
    }
}

TEST(CommandLine, HelpListsTheOptions) {
    RunResult r = RunProgram({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--level", "--bot", "--reload-key", "--data-dir", "--screenshot", "--version"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

// The three variables point to made-up folders, so finding them in the text shows that the help
// prints the places in force for this environment and not fixed defaults. The program's own
// subfolder "voltrun" is added to the two XDG paths, while VOLTRUN_DATA is shown as given.
TEST(CommandLine, HelpIsForVoltrunAndEndsWithWhereFilesLiveAndTheExitCodes) {
    RunResult r = RunProgram({"--help"}, {{"XDG_DATA_HOME", "/srv/player/data"}, {"XDG_CONFIG_HOME", "/srv/player/config"},
                                          {"VOLTRUN_DATA", "/opt/voltrun-data"}});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Usage: voltrun [OPTIONS]"), std::string::npos) << r.out;
    const std::size_t files = r.out.find("Where files live:");
    const std::size_t codes = r.out.find("Exit codes:");
    // Both headings have to be present before the text is cut at their positions: substr throws
    // when it is asked to start at npos.
    ASSERT_NE(files, std::string::npos) << r.out;
    ASSERT_NE(codes, std::string::npos) << r.out;
    EXPECT_LT(files, codes);
    // rfind gives the last mention of --services. Were there none, it would return npos, the
    // largest value, and this check would fail as well.
    EXPECT_GT(files, r.out.rfind("--services")) << "after every option";
    const std::string where = r.out.substr(files, codes - files);
    for (const char* path : {"/srv/player/config/voltrun/settings.json", "/srv/player/data/voltrun", "/opt/voltrun-data"})
        EXPECT_NE(where.find(path), std::string::npos) << path << " in\n" << where;
    const std::string tail = r.out.substr(codes);
    for (const char* line : {"0  the run ended normally", "1  a failure stopped the game", "2  bad arguments\n"})
        EXPECT_NE(tail.find(line), std::string::npos) << line;
    // The last character that is not a newline must be the final "s" of "bad arguments". That text
    // has 13 characters, so if it begins at position p the last one is at p + 12.
    EXPECT_EQ(tail.find_last_not_of('\n'), tail.find("bad arguments") + std::string("bad arguments").size() - 1)
        << "the exit codes end the help";
}

// Variant 1 lies within the accepted range of 0 to 8, so this is not an argument error like
// classic:1:9, which exits with 2. The program starts, finds no layout, reports it and carries on
// in the menu, hence exit code 0.
TEST(CommandLine, AClassicVariantWithoutALayoutGoesBackToTheMenu) {
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--level", "classic:1:1", "--seconds", "5", "--data-dir", data.path(),
                              "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Classic level 1 has no variant 1; back to the main menu"), std::string::npos);
    EXPECT_EQ(r.summary["scene"], "Main Menu");
}

TEST(CommandLine, ADataOrSettingsFolderThatCannotBeMadeOrWrittenStopsTheGame) {
    TempDir root, config;
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before a program starts. A plain file where a folder is needed makes creating the folder
    // fail for any user.
    std::ofstream(root.path() / "a-file") << "in the way";
    struct Case {
        std::filesystem::path dataDir;
        const char* says;
    };
    // Run as root the folder permissions do not stop a write, so the cases use places no one can write.
    for (const Case& c : {Case{root.path() / "a-file" / "voltrun", "cannot create the data folder"},
                          Case{root.path() / "a-file", "cannot create the data folder"},
                          Case{"/proc/self", "cannot write in the data folder"}}) {
        RunResult r = RunProgram({"--headless", "--frames", "5", "--data-dir", c.dataDir, "--config-dir", config.path()});
        // The arguments are well formed and the failure lies in the machine's state, so the code
        // is 1 and not 2.
        EXPECT_EQ(r.exitCode, 1) << c.dataDir;
        EXPECT_NE(r.err.find(std::string("voltrun: ") + c.says + " " + c.dataDir.string()), std::string::npos) << r.err;
        EXPECT_TRUE(r.summary.is_null()) << "the game did not start";
    }
    // The settings' folder too: settings changed in play would be lost.
    RunResult r = RunProgram({"--headless", "--frames", "5", "--data-dir", root.path() / "data", "--config-dir",
                              root.path() / "a-file" / "config"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("voltrun: cannot create the settings folder " + (root.path() / "a-file" / "config").string()),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.summary.is_null()) << "the game did not start";
}

namespace {
// Runs that open a window: the graphics drivers keep allocations past exit that are not ours, so a sanitized
// build checks them for everything but leaks.
const EnvChanges WINDOWED = {{"ASAN_OPTIONS", "detect_leaks=0"}};

// Holds the data folder's lock as a running game does.
class HeldLock {
public:
    // Follows the order a lock file needs: open or create, take the exclusive lock, then write the
    // process number. LOCK_NB makes a lock held elsewhere an immediate error in place of a hang.
    // O_CLOEXEC keeps the descriptor out of the program started later, since a flock lasts until
    // the last copy of its descriptor is closed.
    explicit HeldLock(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        fd_ = open((folder / "voltrun.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const std::string pid = std::to_string(getpid()) + "\n";
        if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) != 0 || write(fd_, pid.data(), pid.size()) < 0)
            throw std::runtime_error("cannot hold the lock");
    }
    // Closing the descriptor releases the lock but leaves the file with its process number in
    // place, which the takeover check depends on.
    ~HeldLock() { close(fd_); }
    // A copy would close the same descriptor a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_ = -1;
};
} // namespace

TEST(CommandLine, ASecondGameOnTheSameDataFolderIsToldAndWritesNothing) {
    TempDir data, config;
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data.path(), "--config-dir",
                                           config.path()};
    {
        // The lock is held by the test process itself, so the refusal must name this process's own
        // number. The enclosing block ends the lock's life before the second run.
        HeldLock first(data.path());
        RunResult r = RunProgram(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("voltrun: another Voltrun (process " + std::to_string(getpid()) +
                             ") is using the data folder " + data.path().string()),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "PlayerData.dat"));
        EXPECT_FALSE(std::filesystem::exists(data.path() / "services.sqlite"));
    }
    // The first one is gone and left its lock file behind, as a crash does: the next game takes it over.
    ASSERT_TRUE(std::filesystem::exists(data.path() / "voltrun.lock"));
    // The same arguments now succeed. The number in the message can only come from the file left
    // behind, which shows that a leftover file without a live lock does not block a start.
    RunResult r = RunProgram(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Data folder lock left by process " + std::to_string(getpid()) + " taken over"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "PlayerData.dat"));
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoAndStops) {
    TempDir data, config;
    EnvChanges noDisplay = WINDOWED;
    // An empty optional means the variable is removed from the child's environment and not set to
    // an empty text. SDL_VIDEODRIVER goes too, because it could select a video driver without a
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) noDisplay[name] = std::nullopt;
    RunResult r = RunProgram({"--frames", "30", "--data-dir", data.path(), "--config-dir", config.path()}, noDisplay);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("voltrun: no display: use --headless or --offscreen"), std::string::npos) << r.err;

    // Offscreen is asked for, and draws what it is asked to.
    const auto shot = data.path() / "end.png";
    r = RunProgram({"--offscreen", "--frames", "3", "--screenshot", shot, "--data-dir", data.path(), "--config-dir",
                    config.path()},
                   noDisplay);
    // Offscreen drawing still needs OpenGL. Where it is lacking the rest is skipped, after the
    // checks on the missing display have already been made.
    if (r.err.find("Cannot open the game window") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3: " << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenEndsTheRunAsFailed) {
    TempDir data, config;
    std::ofstream(data.path() / "a-file") << "in the way";
    const auto shot = data.path() / "a-file" / "end.png";
    // The data folder is a sibling of the blocking file, so it can be created normally and the
    // screenshot is the one thing that fails.
    RunResult r = RunProgram({"--offscreen", "--frames", "3", "--screenshot", shot, "--data-dir", data.path() / "d",
                              "--config-dir", config.path()},
                             WINDOWED);
    if (r.err.find("Cannot open the game window") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3: " << r.err;
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("voltrun: the screenshot " + shot.string() + " could not be written"), std::string::npos)
        << r.err;
    // The summary is printed even though the exit code is 1, so a caller has to look at the code
    // as well as the summary.
    EXPECT_TRUE(r.summary.is_object()) << "the run itself ended and says how";
}
