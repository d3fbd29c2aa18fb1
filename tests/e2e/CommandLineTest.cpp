/*
 * Runs the program as a child process and checks what a caller sees on the command line: exit
 * codes, the JSON summary, error messages and the help text. Tests that start the game give it
 * fresh data and config folders, so no saved state carries over.
 */
#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

TEST(CommandLine, AHeadlessRunEndsWithItsSummaryLine) {
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--frames", "60", "--data-dir", data.path(), "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["frames"], 60);
    // 60 frames must add up to 1.0 second, so a headless frame counts as 1/60 second of game time
    // however fast it runs.
    EXPECT_NEAR(r.summary["time"].get<double>(), 1.0, 1e-3);
}

TEST(CommandLine, BadArgumentsExitTwoWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--frames", "-3"}, "--frames"}, Case{{"--level", "classic:x"}, "--level"},
                          Case{{"--no-such-option"}, "no-such-option"}, Case{{"--link", "file:///etc/passwd"}, "--link"}}) {
        RunResult r = RunProgram(c.args);
        // Exit code 2 also sets a refused argument apart from the 127 that RunProgram yields when
        // the program cannot be started.
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(CommandLine, HelpListsTheOptions) {
    RunResult r = RunProgram({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--level", "--bot", "--data-dir", "--screenshot"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(CommandLine, AClassicVariantWithoutALayoutGoesBackToTheMenu) {
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--level", "classic:1:1", "--seconds", "5", "--data-dir", data.path(),
                              "--config-dir", config.path()});
    // Falling back to the menu is not an error, so the exit code stays 0 and only the message
    // tells what happened.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Classic level 1 has no variant 1; back to the main menu"), std::string::npos);
    EXPECT_EQ(r.summary["scene"], "Main Menu");
}
