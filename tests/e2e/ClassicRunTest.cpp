#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"

using namespace voltrun::e2e;

namespace {

// The variant that follows each played one.
const std::map<int, int> NEXT_VARIANT{{0, 2}, {2, 3}, {3, 5}, {5, 6}, {6, 8}, {8, 9}};
// The level-complete achievement of each classic level, by level index.
const char* const ACHIEVEMENTS[] = {"novice_scrapper", "competent_scrapper", "proficient_scrapper",
                                    "master_scrapper", "legendary_scrapper", "god_level_scrapper"};

struct ClassicCase {
    int level;
    int variant;
    int seed;
    /// A player who has come this far with every blaster and armour step bought, rather than a new one.
    bool veteran;
};

std::string ClassicCaseName(const testing::TestParamInfo<ClassicCase>& info) {
    return "Level" + std::to_string(info.param.level) + "Variant" + std::to_string(info.param.variant) +
           (info.param.veteran ? "Veteran" : "NewPlayer");
}

// A player with the levels before this one won and this one open up to the variant, who spent the upgrade
// points of 30 XP levels on the blaster and the armour.
DataObject Veteran(int level, int variant) {
    DataObject record = RunRecords::NewRecord();
    record.saveAge = 40;
    record.currXPLevel = 30;
    record.playerXP = 55;
    record.upgradesAvailable = 2;
    record.totalScrapCount = 600;
    record.healthUpgradeIndex = 5;
    (*record.weaponUpgradeData)[0] = WeaponUpgradeData{5, 5};
    for (int l = 0; l <= level; ++l)
        for (const auto& [v, next] : NEXT_VARIANT) {
            if (l < level || v <= variant) record.levelsUnlocked->at(l, v) = 1;
            if (l < level || v < variant) record.levelWinTypes->at(l, v) = 0;
        }
    return record;
}

class ClassicRun : public testing::TestWithParam<ClassicCase> {};

} // namespace

// The bot clears the variant; what the player finds afterwards is the medal, the next variant (and, after the
// second variant, the next level) open, the scrap and XP credited, the completion event logged, and after a
// level's last variant its achievement.
TEST_P(ClassicRun, TheBotWinsAndTheMedalScrapAndXpAreKept) {
    const ClassicCase c = GetParam();
    TempDir data, config;
    const DataObject before = c.veteran ? Veteran(c.level, c.variant) : RunRecords::NewRecord();
    if (c.veteran) RunRecords::Write(data.path(), before);

    const RunResult r =
        RunProgram({"--headless", "--level", "classic:" + std::to_string(c.level) + ":" + std::to_string(c.variant),
                    "--bot", "--seed", std::to_string(c.seed), "--seconds", "150", "--data-dir", data.path(),
                    "--config-dir", config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    ASSERT_EQ(r.summary.value("result", ""), "victory") << r.summary.dump();
    EXPECT_EQ(r.summary.value("mode", ""), "classic");
    EXPECT_EQ(r.summary.value("variant", -1.0), c.variant);
    const int medal = RunRecords::MedalValue(r.summary.value("medal", ""));
    ASSERT_LT(medal, 3) << r.summary.dump();
    const int scrapped = static_cast<int>(r.summary["scrapped"].get<double>());
    const int xp = static_cast<int>(r.summary["xp"].get<double>());
    const int seconds = static_cast<int>(std::floor(r.summary["levelTime"].get<double>()));
    EXPECT_GT(xp, 0);
    // One meaning per key: the run's time holds start-up and the count-down besides the level's play time.
    EXPECT_GT(r.summary["time"].get<double>(), r.summary["levelTime"].get<double>() + 3.0);
    for (const char* key : {"frames", "sceneIndex", "level", "variant", "scrapped", "xp", "shots"})
        EXPECT_TRUE(r.summary[key].is_number_integer()) << key << " in " << r.summary.dump();
    // The blasters won it, and the robot is still standing.
    EXPECT_GT(r.summary["shots"].get<int>(), scrapped);
    EXPECT_EQ(r.summary["alive"], true);

    const RunRecords records(data.path());
    const DataObject saved = records.Saved();
    EXPECT_EQ(saved.levelWinTypes->at(c.level, c.variant), medal);
    const int next = NEXT_VARIANT.at(c.variant);
    if (next < saved.levelsUnlocked->columns()) {
        EXPECT_EQ(saved.levelsUnlocked->at(c.level, next), 1);
    }
    if (c.variant == 2 && c.level + 1 < saved.levelsUnlocked->rows()) {
        EXPECT_EQ(saved.levelsUnlocked->at(c.level + 1, 0), 1);
    }
    EXPECT_EQ(saved.totalScrapCount, before.totalScrapCount + scrapped);
    // One award, priced at the XP cap of the level the player was on: 100 + 10 per XP level.
    const int cap = 100 + 10 * before.currXPLevel;
    const int total = before.playerXP + xp;
    EXPECT_EQ(saved.currXPLevel, before.currXPLevel + total / cap);
    EXPECT_EQ(saved.playerXP, total % cap);
    EXPECT_EQ(saved.upgradesAvailable, before.upgradesAvailable + total / cap);
    EXPECT_EQ(saved.weaponUpgradeData, before.weaponUpgradeData);

    const auto completed = records.Events("Classic_Completed_3");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].value("Level_Index", ""), std::to_string(c.level));
    EXPECT_EQ(completed[0].value("Level_Variant_Index", ""), std::to_string(c.variant));
    EXPECT_EQ(completed[0].value("Zombies_Scrapped", -1), scrapped);
    EXPECT_EQ(completed[0].value("Time", -1), seconds);
    EXPECT_TRUE(records.Query("SELECT score FROM leaderboard_scores").empty());
    const std::string achievement = std::string("voltrun.achievement.") + ACHIEVEMENTS[c.level];
    EXPECT_EQ(records.Query("SELECT state FROM achievements WHERE achievement_id = '" + achievement + "' AND state = 2")
                  .size(),
              c.variant == 8 ? 1u : 0u);
}

// One variant of every level: new players on the first three, players who have come that far with their
// upgrades on the last three.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ClassicRun,
                         testing::Values(ClassicCase{0, 8, 1, false}, ClassicCase{1, 2, 2, false},
                                         ClassicCase{2, 3, 3, false}, ClassicCase{3, 5, 4, true},
                                         ClassicCase{4, 6, 5, true}, ClassicCase{5, 8, 6, true}),
                         ClassicCaseName);

TEST(ClassicRunSeed, TheSameSeedPlaysTheSameRun) {
    TempDir a, b, ca, cb;
    auto play = [](const TempDir& data, const TempDir& config) {
        return RunProgram({"--headless", "--level", "classic:1:8", "--bot", "--seed", "7", "--seconds", "60",
                           "--data-dir", data.path(), "--config-dir", config.path()});
    };
    const RunResult first = play(a, ca);
    const RunResult second = play(b, cb);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.summary.is_object()) << first.out;
    for (const char* key : {"result", "medal", "scrapped", "xp", "levelTime", "time", "frames", "shots"})
        EXPECT_EQ(first.summary[key], second.summary[key]) << key;
}
