/*
 * Lets the bot play whole levels in the real program and compares the accounts a run leaves
 * behind: the printed summary, the save record, the analytics log and the game-services database.
 * Play returns only after the child process has ended, so the helpers then read finished files
 * straight from the data folder. The caller owns that folder and must keep its TempDir alive until
 * the last read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "game/progress/SaveRecordCodec.h"
#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

namespace {

// The save record the run left in its data folder.
DataObject SavedRecord(const std::filesystem::path& dataDir) {
    // A missing file raises no error here: the stream reads as empty and Decode is handed zero
    // bytes.
    std::ifstream in(dataDir / "PlayerData.dat", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SaveRecordCodec::Decode(bytes);
}

// Every row of one column of a query on the local game-services store, as text.
std::vector<std::string> Query(const std::filesystem::path& dataDir, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so a missing database is not created. A failed open or a bad query gives
    // an empty list, which looks the same as a query without matches.
    if (sqlite3_open_v2((dataDir / "services.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLite's text pointer is valid only until the next step, so each value is copied into a
        // string straight away.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    // The statement must be finalized before the connection closes, or sqlite3_close refuses with
    // a busy error. Finalizing null, as after a failed prepare, does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::string Analytics(const std::filesystem::path& dataDir) {
    // A missing log reads as an empty string, so a search for an event name in it simply finds
    // nothing.
    std::ifstream in(dataDir / "analytics.jsonl");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

RunResult Play(const std::string& level, int seed, const TempDir& data, const TempDir& config, const char* seconds = "300") {
    return RunProgram({"--headless", "--level", level, "--bot", "--seed", std::to_string(seed), "--seconds", seconds,
                       "--data-dir", data.path(), "--config-dir", config.path()});
}

} // namespace

TEST(LevelRun, TheBotClearsAClassicVariantAndTheMedalIsSaved) {
    TempDir data, config;
    const RunResult r = Play("classic:0:2", 1, data, config);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["mode"], "classic");
    ASSERT_EQ(r.summary["result"], "victory") << r.out;
    const std::string medal = r.summary["medal"];
    // Uses the numbers of the save record, where a lower one is better. Any other text becomes 3,
    // which the next line rejects: "Silver" gives 1 and passes, an empty medal gives 3 and stops
    // the test.
    const int medalValue = medal == "Gold" ? 0 : medal == "Silver" ? 1 : medal == "Bronze" ? 2 : 3;
    ASSERT_LT(medalValue, 3) << medal;

    const DataObject saved = SavedRecord(data.path());
    // Both tables may be unset in a decoded record, so they are checked before being dereferenced.
    ASSERT_TRUE(saved.levelWinTypes && saved.levelsUnlocked);
    EXPECT_EQ(saved.levelWinTypes->at(0, 2), medalValue);
    EXPECT_EQ(saved.levelsUnlocked->at(0, 3), 1);
    EXPECT_EQ(saved.levelsUnlocked->at(1, 0), 1); // variant 2 is the one that opens the next level
    // The data folder began empty, so the lifetime total equals the scrap of this one run.
    EXPECT_EQ(saved.totalScrapCount, r.summary["scrapped"].get<double>());
    // The award: XP within the level plus 100 per level gained (the default XP cap of the first level).
    EXPECT_EQ(saved.playerXP + saved.currXPLevel * 100, r.summary["xp"].get<double>());
    EXPECT_NE(Analytics(data.path()).find("\"Classic_Completed_3\""), std::string::npos);
}

TEST(LevelRun, WinningALevelsLastVariantUnlocksItsAchievement) {
    TempDir data, config;
    const RunResult r = Play("classic:0:8", 2, data, config);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary["result"], "victory") << r.out;
    // The wildcards allow the stored id to have text around the name; the row must also have
    // reached state 2.
    EXPECT_EQ(Query(data.path(), "SELECT achievement_id FROM achievements WHERE achievement_id LIKE '%novice_scrapper%' AND state = 2").size(), 1u);
}

TEST(LevelRun, ASurvivalRunEndsInGameOverWithItsRecordsAndScorePosted) {
    TempDir data, config;
    const RunResult r = Play("survival:3", 3, data, config, "600");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary["result"], "game over") << r.out;
    const int scrapped = static_cast<int>(r.summary["scrapped"].get<double>());
    const int wave = static_cast<int>(r.summary["wave"].get<double>());
    EXPECT_GE(wave, 3); // the bot holds out for a few waves
    // The score is the product of both figures: 40 scrapped by wave 4 would give 160.
    EXPECT_EQ(r.summary["score"].get<double>(), scrapped * wave);

    const DataObject saved = SavedRecord(data.path());
    ASSERT_TRUE(saved.survivalLevelData);
    EXPECT_EQ(saved.survivalLevelData->at(3).highestBodyCount, scrapped);
    EXPECT_EQ(saved.survivalLevelData->at(3).highestWaveLevel, wave);
    EXPECT_EQ(saved.totalScrapCount, scrapped);
    // Arenas count from 0 in the save record but from 1 in leaderboard ids, so arena 3 posts to
    // survival_level_4.
    const std::vector<std::string> scores =
        Query(data.path(), "SELECT score FROM leaderboard_scores WHERE leaderboard_id LIKE '%survival_level_4'");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], std::to_string(scrapped * wave));
    EXPECT_NE(Analytics(data.path()).find("\"Survival_Completed_3\""), std::string::npos);
}

TEST(LevelRun, TheSameSeedPlaysTheSameRun) {
    // Each run gets its own folders; with shared ones, the second would start from the first one's
    // save and not from the same state.
    TempDir a, b, ca, cb;
    const RunResult first = Play("classic:0:2", 7, a, ca);
    const RunResult second = Play("classic:0:2", 7, b, cb);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    for (const char* key : {"result", "medal", "scrapped", "xp", "frames"}) EXPECT_EQ(first.summary[key], second.summary[key]) << key;
}
