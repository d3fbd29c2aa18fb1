#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"

using namespace voltrun::e2e;

// The bot without a level takes a new player's way through the game with taps on the menus: the tutorial
// from the Classic selection, the next variant, the second level's first stage once it opens, the upgrade
// points spent in the customisation screen, a survival arena to its game over and its leaderboard, and back
// to the main menu. What it leaves is what a player who did the same would find.
TEST(NewPlayerJourney, FromTheTutorialToASurvivalLeaderboardEntryThroughTheMenus) {
    TempDir data, config;
    const RunResult r = RunProgram(
        {"--headless", "--bot", "--seconds", "1500", "--data-dir", data.path(), "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    ASSERT_EQ(r.summary.value("journey", ""), "done") << r.summary.dump() << "\n" << r.err;
    EXPECT_EQ(r.summary.value("scene", ""), "Main Menu");
    EXPECT_EQ(r.summary.value("tutorial", ""), "done");
    for (const char* line : {"Menu pilot: plays classic 0:0", "Tutorial Done", "Menu pilot: plays classic 1:0",
                             "Menu pilot: upgrade", "Menu pilot: survival", "Menu pilot: done"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line;

    const RunRecords records(data.path());
    const DataObject saved = records.Saved();
    ASSERT_TRUE(saved.levelWinTypes && saved.levelsUnlocked && saved.survivalLevelData && saved.weaponUpgradeData);
    // The tutorial's next variant and the second level's first stage were won; the second level is open.
    EXPECT_LT(saved.levelWinTypes->at(0, 2), 3);
    EXPECT_LT(saved.levelWinTypes->at(1, 0), 3);
    EXPECT_EQ(saved.levelsUnlocked->at(1, 0), 1);
    // The points the classic wins brought were spent, armour first.
    EXPECT_NE(r.err.find("Menu pilot: bought HEALTH Upgrade Button"), std::string::npos);
    EXPECT_GT(saved.healthUpgradeIndex, 0);
    // The survival run is on record and on the arena's leaderboard, which the pilot saw with the score on top.
    const SurvivalLevelData& arena = saved.survivalLevelData->at(0);
    EXPECT_GE(arena.highestWaveLevel, 3);
    const int score = static_cast<int>(r.summary["score"].get<double>());
    EXPECT_EQ(score, arena.highestBodyCount * arena.highestWaveLevel);
    EXPECT_EQ(records.Query("SELECT score FROM leaderboard_scores WHERE leaderboard_id = "
                            "'voltrun.leaderboard.survival_level_1'"),
              std::vector<std::string>{std::to_string(score)});
    EXPECT_EQ(r.summary.value("journeyBoard", ""), "1 Player (you) " + std::to_string(score));
}
