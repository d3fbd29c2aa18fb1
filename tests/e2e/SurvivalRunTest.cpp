#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"

using namespace voltrun::e2e;

namespace {

struct SurvivalCase {
    int level;
    int seed;
};

std::string SurvivalCaseName(const testing::TestParamInfo<SurvivalCase>& info) {
    return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

// XP per enemy scrapped in survival, as the game is tuned.
float XpMultiplier() {
    std::ifstream in(engine::Paths::GameDataDir() / "levels.json");
    return nlohmann::json::parse(in).at("survival").at("xpMultiplier").get<float>();
}

class SurvivalRun : public testing::TestWithParam<SurvivalCase> {};

} // namespace

// The bot holds out for several waves and is then overwhelmed within two minutes of game time; the game over
// leaves the records, the XP and the scrap in the save, the score on the level's leaderboard and the
// completion event in the analytics log.
TEST_P(SurvivalRun, TheBotIsOverwhelmedAfterSomeWavesAndTheRunIsRecorded) {
    const SurvivalCase c = GetParam();
    TempDir data, config;
    const RunResult r = RunProgram({"--headless", "--level", "survival:" + std::to_string(c.level), "--bot", "--seed",
                                    std::to_string(c.seed), "--seconds", "120", "--data-dir", data.path(),
                                    "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary.value("mode", ""), "survival");
    ASSERT_EQ(r.summary.value("result", ""), "game over") << r.summary.dump();
    const int scrapped = static_cast<int>(r.summary["scrapped"].get<double>());
    const int wave = static_cast<int>(r.summary["wave"].get<double>());
    const double time = r.summary["levelTime"].get<double>();
    EXPECT_GE(wave, 3);
    EXPECT_GT(scrapped, wave);
    EXPECT_EQ(r.summary["score"].get<double>(), scrapped * wave);
    const int xp = static_cast<int>(std::ceil(XpMultiplier() * static_cast<float>(scrapped)));
    EXPECT_EQ(r.summary["xp"].get<double>(), xp);
    for (const char* key : {"wave", "score", "scrapped", "xp", "shots"})
        EXPECT_TRUE(r.summary[key].is_number_integer()) << key << " in " << r.summary.dump();
    EXPECT_EQ(r.summary["alive"], false) << "overwhelmed";
    EXPECT_GT(r.summary["shots"].get<int>(), 0);

    const RunRecords records(data.path());
    const DataObject saved = records.Saved();
    ASSERT_TRUE(saved.survivalLevelData);
    EXPECT_EQ(saved.survivalLevelData->at(static_cast<std::size_t>(c.level)).highestBodyCount, scrapped);
    EXPECT_EQ(saved.survivalLevelData->at(static_cast<std::size_t>(c.level)).highestWaveLevel, wave);
    EXPECT_EQ(saved.totalScrapCount, scrapped);
    // A new player's single award: every XP level of it costs 100.
    EXPECT_EQ(saved.playerXP + saved.currXPLevel * 100, xp);

    const std::string board = "voltrun.leaderboard.survival_level_" + std::to_string(c.level + 1);
    EXPECT_EQ(records.Query("SELECT score FROM leaderboard_scores WHERE leaderboard_id = '" + board + "'"),
              std::vector<std::string>{std::to_string(scrapped * wave)});
    EXPECT_EQ(records.Query("SELECT score FROM leaderboard_scores").size(), 1u);
    const auto completed = records.Events("Survival_Completed_3");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].value("Level_Index", ""), std::to_string(c.level));
    EXPECT_EQ(completed[0].value("Zombies_Scrapped", -1), scrapped);
    EXPECT_EQ(completed[0].value("Wave_Level", ""), std::to_string(wave));
    EXPECT_EQ(completed[0].value("Time", -1), static_cast<int>(std::ceil(time)));
}

// Every survival level, each with a seed whose run ends inside the two minutes.
INSTANTIATE_TEST_SUITE_P(EveryLevel, SurvivalRun,
                         testing::Values(SurvivalCase{0, 1}, SurvivalCase{1, 26}, SurvivalCase{2, 21},
                                         SurvivalCase{3, 17}),
                         SurvivalCaseName);
