/*
 * Posts scores over HTTP and checks ranks, ties and totals on the pages that come back. Server and
 * database last for the whole suite, so scores from one test are still there in the next. Tests
 * that count entries or check a whole page therefore use a board id of their own, and the test on
 * the shared board looks only at its own players.
 */
#include <map>
#include <random>

#include "tests/server/BoardCheck.h"
#include "tests/server/ServerFixture.h"

using testkit::Player;

class ServerLeaderboards : public ServerFixture {
  protected:
    testkit::HttpAnswer Post(const Player& p, long long score, const std::string& board = Board()) {
        return Client().Call("POST", BoardPath(board) + "/scores", nlohmann::json{{"score", score}}, p.token);
    }
    nlohmann::json Page(const Player& p, int top, const std::string& board = Board()) {
        return Client().Call("GET", BoardPath(board) + "?top=" + std::to_string(top), std::string(), p.token).json;
    }
};

TEST_F(ServerLeaderboards, RanksMatchARecomputationOfEveryPlayersBest) {
    const std::string board = "voltrun.leaderboard.survival_level_2";
    // The fixed seed makes every run post the same scores, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<Player> players;
    std::map<std::string, long long> best;
    for (int i = 0; i < 40; ++i) players.push_back(NewPlayer("P" + std::to_string(i)));
    // Several posts each, from a small range of scores so that many players tie.
    for (int round = 0; round < 3; ++round)
        for (const Player& p : players) {
            const long long score = static_cast<long long>(random() % 12) * 10;
            const auto a = Post(p, score, board);
            ASSERT_EQ(a.status, 200) << a.body;
            // A first score is compared with 0, which is also the lowest score posted here. Posts
            // of 40, 20 and 90 give a best of 40, 40 and 90, and each answer must already show it.
            best[p.playerId] = std::max(best.count(p.playerId) ? best[p.playerId] : 0, score);
            EXPECT_EQ(a.json["best"], best[p.playerId]);
        }
    const nlohmann::json full = Page(players[0], 100, board);
    EXPECT_EQ(CheckBoardPage(full, best, 100), "");
    EXPECT_EQ(CheckBoardPage(Page(players[0], 7, board), best, 7), "");
    // Each player's own rank is their place on the full board, both when posting and when reading.
    std::map<std::string, int> place;
    // A page of 100 has room for all 40 players, so everyone gets a place here.
    for (const nlohmann::json& e : full["entries"]) place[e["playerId"]] = e["rank"];
    for (const Player& p : players) {
        const nlohmann::json page = Page(p, 1, board);
        EXPECT_EQ(page["me"]["rank"], place[p.playerId]);
        EXPECT_EQ(page["me"]["score"], best[p.playerId]);
        // A score of 0 can't beat a best, so this post asks for the rank without moving the
        // players still to be checked.
        EXPECT_EQ(Post(p, 0, board).json["rank"], place[p.playerId]);
    }
}

TEST_F(ServerLeaderboards, TiesGoToWhoReachedTheScoreFirstAndALowerScoreMovesNothing) {
    const std::string board = "voltrun.leaderboard.survival_level_3";
    Player first = NewPlayer("First");
    Player second = NewPlayer("Second");
    // Second is on the board before First but reaches 500 after First. Ordering ties by first
    // appearance would put the wrong player on top.
    Post(second, 10, board);
    Post(first, 500, board);
    Post(second, 500, board);
    const long long reached = Page(first, 10, board)["entries"][0]["timeMs"];
    Post(first, 200, board); // lower: neither the best nor its time changes
    const nlohmann::json page = Page(second, 10, board);
    ASSERT_EQ(page["entries"].size(), 2u);
    EXPECT_EQ(page["entries"][0]["playerId"], first.playerId);
    EXPECT_EQ(page["entries"][0]["timeMs"], reached);
    EXPECT_EQ(page["entries"][1]["playerId"], second.playerId);
    // Equal scores don't share a rank: both have 500, yet the later one is second.
    EXPECT_EQ(page["me"]["rank"], 2);
    EXPECT_EQ(page["me"]["score"], 500);
}

TEST_F(ServerLeaderboards, APlayerWithoutAScoreHasNoEntryAndBoardsAreSeparate) {
    Player p = NewPlayer();
    Player other = NewPlayer();
    Post(other, 30, "voltrun.leaderboard.survival_level_4");
    const nlohmann::json page = Page(p, 10, "voltrun.leaderboard.survival_level_4");
    EXPECT_TRUE(page["me"].is_null());
    // Only the other player's score counts, which holds as long as no other test of the suite
    // posts to this board.
    EXPECT_EQ(page["total"], 1);
    EXPECT_EQ(page["entries"][0]["name"], "Player");
    EXPECT_EQ(page["boardId"], "voltrun.leaderboard.survival_level_4");
}

TEST_F(ServerLeaderboards, APlayersPostChangesOnlyTheirOwnEntry) {
    const std::string board = Board();
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    Post(ann, 300, board);
    Post(bob, 900, board);
    Post(bob, 50, board);
    const nlohmann::json page = Page(ann, 100, board);
    EXPECT_EQ(page["me"]["score"], 300);
    // Bob's entry is found by id because its position depends on whatever else the shared board
    // holds.
    for (const nlohmann::json& e : page["entries"])
        if (e["playerId"] == bob.playerId) {
            EXPECT_EQ(e["score"], 900);
        }
}
