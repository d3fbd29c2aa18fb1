/*
 * Exercises score reporting, ranking and the requests to open a game services screen. Reports and
 * loads answer through callbacks, so the fixture steps frames until an answer is there and returns
 * it as a value. Switching profiles lets one test play several people against the same stored
 * boards. The checks centre on keeping the best score per player and board, on exact ids and
 * 64-bit values, and on what happens while signed out.
 */
#include <limits>
#include <optional>

#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

class Leaderboards : public SdkTest {
  protected:
    // False means that the report was refused. A score below the player's best still returns true,
    // although it changes nothing on the board.
    bool Report(std::int64_t score, const std::string& board) {
        std::optional<bool> ok;
        games().ReportScore(score, board, [&](bool s) { ok = s; });
        EXPECT_TRUE(StepUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }
    // If no answer comes, the wait records a failure and a default result is returned, so the
    // caller has something to inspect.
    LeaderboardScoreData Load(const std::string& board, int rows = 10) {
        std::optional<LeaderboardScoreData> data;
        games().LoadScores(board, rows, [&](const LeaderboardScoreData& d) { data = d; });
        EXPECT_TRUE(StepUntil([&] { return data.has_value(); }));
        return data.value_or(LeaderboardScoreData{});
    }
    // The old session has to end before another profile is chosen, and the new profile counts from
    // the sign-in that follows.
    void SwitchPlayer(const std::string& id, const std::string& name) {
        games().SignOut();
        ASSERT_TRUE(games().UseProfile(id, name));
        SignIn();
    }
};

} // namespace

// Ann reports 120, 80, 200 and 50 on the first board and Bob 150, so the bests are 200 and 150.
// Ann starts behind Bob and overtakes him, which shows that ranks follow the current bests.
TEST_F(Leaderboards, EachPlayerKeepsTheirBestScoreAndBoardsRankThem) {
    SignIn();
    SwitchPlayer("g-ann", "Ann");
    EXPECT_TRUE(Report(120, "survival_1"));
    EXPECT_TRUE(Report(80, "survival_1"));
    EXPECT_EQ(Load("survival_1").playerScore->value, 120) << "a lower score leaves the best";
    SwitchPlayer("g-bob", "Bob");
    EXPECT_TRUE(Report(150, "survival_1"));
    EXPECT_TRUE(Report(999, "survival_2")); // another board stays apart
    SwitchPlayer("g-ann", "Ann");
    EXPECT_TRUE(Report(200, "survival_1")); // higher: replaces
    EXPECT_TRUE(Report(50, "survival_1"));

    const LeaderboardScoreData data = Load("survival_1");
    ASSERT_TRUE(data.valid);
    ASSERT_EQ(data.scores.size(), 2u);
    EXPECT_EQ(data.scores[0].playerName, "Ann");
    EXPECT_EQ(data.scores[0].value, 200);
    EXPECT_EQ(data.scores[0].rank, 1);
    EXPECT_EQ(data.scores[1].playerName, "Bob");
    EXPECT_EQ(data.scores[1].value, 150);
    EXPECT_EQ(data.scores[1].rank, 2);
    ASSERT_TRUE(data.playerScore.has_value());
    EXPECT_EQ(data.playerScore->value, 200);
    EXPECT_EQ(data.playerScore->rank, 1);

    SwitchPlayer("g-bob", "Bob");
    // With one row only Ann's leading score is listed, yet Bob's own score still comes back with
    // its rank of 2.
    const LeaderboardScoreData mine = Load("survival_1", 1);
    ASSERT_EQ(mine.scores.size(), 1u) << "rowCount limits the rows";
    ASSERT_TRUE(mine.playerScore.has_value());
    EXPECT_EQ(mine.playerScore->rank, 2);
}

TEST_F(Leaderboards, ScoresAreSixtyFourBitValues) {
    SignIn();
    // One below the largest 64-bit value has no exact double form, so a detour through floating
    // point would change it. It is reported between two smaller scores, to be kept as the best and
    // then read back after a restart.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 1;
    EXPECT_TRUE(Report(std::int64_t{1} << 40, "board"));
    EXPECT_TRUE(Report(huge, "board"));
    EXPECT_TRUE(Report(std::int64_t{1} << 41, "board"));
    Restart();
    SignIn();
    EXPECT_EQ(Load("board").playerScore->value, huge);
}

TEST_F(Leaderboards, AnSqlLookingIdIsStoredVerbatim) {
    SignIn();
    // The quote and semicolon would end a statement built by joining text. Both boards must work
    // afterwards, each with its own score.
    const std::string id = "lb'; DROP TABLE leaderboard_scores; --";
    EXPECT_TRUE(Report(42, id));
    EXPECT_TRUE(Report(7, "plain"));
    const LeaderboardScoreData data = Load(id);
    EXPECT_EQ(data.leaderboardId, id);
    ASSERT_EQ(data.scores.size(), 1u);
    EXPECT_EQ(data.scores[0].value, 42);
    EXPECT_EQ(Load("plain").scores.at(0).value, 7);
    // As a pattern, "lb%" would match the id above. The empty result shows that ids are compared
    // exactly.
    EXPECT_TRUE(Load("lb%").scores.empty());
}

TEST_F(Leaderboards, SignedOutReportsFailAndLoadsAreInvalid) {
    ASSERT_TRUE(games().Activate({}).ok());
    EXPECT_FALSE(Report(10, "board"));
    EXPECT_FALSE(Load("board").valid);
    SignIn();
    EXPECT_FALSE(Report(10, "")) << "an empty id is refused";
    // A valid but empty board, which also shows that the score of 10 refused while signed out was
    // not saved for later.
    EXPECT_TRUE(Load("board").scores.empty());
}

TEST_F(Leaderboards, ScreenRequestsReachTheListenerOrTheLog) {
    SignIn();
    // Without a listener, a request is written to the log at once. After one is set, requests go
    // to it on the next frame and no longer to the log.
    games().ShowLeaderboardUI("survival_3");
    EXPECT_TRUE(log().Contains("Game services screen: leaderboard survival_3"));
    games().ShowLeaderboardUI();
    EXPECT_TRUE(log().Contains("Game services screen: all leaderboards"));

    std::vector<OverlayRequest> seen;
    games().SetOverlayListener([&](const OverlayRequest& r) { seen.push_back(r); });
    games().ShowAchievementsUI();
    games().ShowLeaderboardUI("survival_1");
    EXPECT_TRUE(seen.empty()) << "the listener hears of it on the next frame";
    tw.Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, OverlayRequest::Kind::Achievements);
    EXPECT_EQ(seen[1].kind, OverlayRequest::Kind::Leaderboard);
    EXPECT_EQ(seen[1].leaderboardId, "survival_1");
    EXPECT_FALSE(log().Contains("Game services screen: achievements"));

    games().SignOut();
    games().ShowAchievementsUI();
    tw.Step();
    EXPECT_EQ(seen.size(), 2u) << "nothing opens while signed out";
}
