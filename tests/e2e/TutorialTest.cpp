#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"

using namespace voltrun::e2e;

namespace {

// Index of the tutorial's last step, from the steps the program plays.
int LastStep() {
    std::ifstream in(engine::Paths::GameDataDir() / "tutorial.json");
    const nlohmann::json steps = nlohmann::json::parse(in).at("steps");
    return static_cast<int>(steps.size()) - 1;
}

class TutorialRun : public testing::TestWithParam<const char*> {};

} // namespace

// A new player's classic level 0, variant 0 is the tutorial; --level tutorial goes there directly. The bot plays
// it through, takes the next-level button on to variant 2 and wins that, which opens variant 3 and level 1.
TEST_P(TutorialRun, TheBotPlaysTheTutorialThroughAndWinsTheNextVariant) {
    const std::string level = GetParam();
    TempDir data, config;
    RunResult r = RunProgram({"--headless", "--level", level, "--bot", "--seconds", "90", "--data-dir", data.path(),
                              "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary.value("tutorial", ""), "done") << r.summary.dump();
    EXPECT_EQ(r.summary.value("tutorialStep", -1.0), LastStep());
    EXPECT_NE(r.err.find("Tutorial Done"), std::string::npos);
    EXPECT_NE(r.err.find("Hit Shootable"), std::string::npos);
    EXPECT_NE(r.err.find("Hit Player"), std::string::npos);
    // On to the next variant, which ends like any classic level.
    EXPECT_EQ(r.summary.value("variant", -1.0), 2.0);
    EXPECT_EQ(r.summary.value("mode", ""), "classic");
    ASSERT_EQ(r.summary.value("result", ""), "victory") << r.summary.dump();
    const std::string medal = r.summary.value("medal", "");
    const int medalValue = RunRecords::MedalValue(medal);
    ASSERT_LT(medalValue, 3) << medal;
    const DataObject saved = RunRecords(data.path()).Saved();
    EXPECT_EQ(saved.levelWinTypes->at(0, 2), medalValue);
    EXPECT_EQ(saved.levelsUnlocked->at(0, 3), 1);
    EXPECT_EQ(saved.levelsUnlocked->at(1, 0), 1);
    EXPECT_EQ(saved.totalScrapCount, r.summary["scrapped"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(BothWays, TutorialRun, testing::Values("tutorial", "classic:0:0"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "tutorial" ? std::string("ByName")
                                                                          : std::string("AsLevel0Variant0");
                         });
