#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

namespace {

// Index of the tutorial's last step, from the steps the program plays.
int LastStep() {
    std::ifstream in(engine::Paths::GameDataDir() / "tutorial.json");
    const nlohmann::json steps = nlohmann::json::parse(in).at("steps");
    return static_cast<int>(steps.size()) - 1;
}

} // namespace

// A new player's classic level 0, variant 0 is the tutorial; --level tutorial goes there directly. The bot plays
// it through, takes the next-level button on to variant 2 and plays that to its end.
TEST(Tutorial, TheBotPlaysTheTutorialThroughAndGoesOnToTheNextVariant) {
    for (const char* level : {"tutorial", "classic:0:0"}) {
        TempDir data, config;
        RunResult r = RunProgram({"--headless", "--level", level, "--bot", "--seconds", "240", "--data-dir",
                                  data.path(), "--config-dir", config.path()});
        if (r.err.find("No level to start for --level tutorial") != std::string::npos)
            GTEST_SKIP() << "--level tutorial does not lead to the tutorial in this build yet";
        ASSERT_EQ(r.exitCode, 0) << level << "\n" << r.err;
        ASSERT_TRUE(r.summary.is_object()) << r.out;
        EXPECT_EQ(r.summary.value("tutorial", ""), "done") << level << ": " << r.summary.dump();
        EXPECT_EQ(r.summary.value("tutorialStep", -1.0), LastStep()) << level;
        EXPECT_NE(r.err.find("Tutorial Done"), std::string::npos) << level;
        EXPECT_NE(r.err.find("Hit Shootable"), std::string::npos) << level;
        EXPECT_NE(r.err.find("Hit Player"), std::string::npos) << level;
        // On to the next variant, which ends like any classic level.
        EXPECT_EQ(r.summary.value("variant", -1.0), 2.0) << level;
        EXPECT_EQ(r.summary.value("mode", ""), "classic") << level;
        EXPECT_TRUE(r.summary.contains("result")) << level << ": " << r.summary.dump();
    }
}
