/*
 * Checks the leaderboard screen from the request to the drawn rows. Each test signs in, puts
 * scores on the boards, asks the service for one board or for the list, and waits for Loaded
 * before it reads any text. The rows are read back by object name into a small record, so the
 * checks compare what a player would see. The last test covers the way out through signing out.
 */
#include <string>
#include <vector>

#include "content/overlays/LeaderboardScreen.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "tests/game/ui/ServiceOverlayFixture.h"

namespace {

using Board = GooglePlayManager::LeaderboardReportName;

class LeaderboardOverlayTest : public overlay_test::OverlayTest {
  protected:
    // Counts from 0, while the titles count from 1: Level(0) is Survival Level 1. An index outside
    // the configured boards throws.
    const std::string& Level(int i) const { return config.leaderBoardIds.at(static_cast<std::size_t>(i)); }

    struct Line {
        std::string rank, name, score;
        bool highlighted;
    };
    // Reads a row back as texts. The player's own row is known by its image having exactly the
    // theme's cyan; a row that is not found counts as not highlighted.
    Line LineOf(const std::string& row) {
        const engine::GameObject* o = world().Find(row);
        const bool lit = o && o->GetComponent<engine::Image>()->color() == uiData->theme.Colour("cyan");
        return {TextOf(row, "Rank"), TextOf(row, "Name"), TextOf(row, "Score"), lit};
    }
    // Row numbers start at 1.
    static std::string Row(int i) { return "Leaderboard Row " + std::to_string(i); }
};

} // namespace

TEST_F(LeaderboardOverlayTest, OpensOnTheServicesRequestWithTheStoredScoresBestFirst) {
    ASSERT_TRUE(GoogleSignIn());
    StoreScore(Level(0), "g-bolt", "Bolt", 1200);
    StoreScore(Level(0), "g-rust", "Rust", 500);
    StoreScore(Level(0), "g-nut", "Nut", 50);
    // A score beyond 32 bits, as the boards keep them.
    StoreScore(Level(1), "g-bolt", "Bolt", 5000000000);
    // Posted last but expected second, between 1200 and 500, so the order must come from the
    // scores and not from the time they arrived.
    PostScore(Board::SurvivalLevel1, 700);
    // Posting a score must not open the screen by itself.
    ASSERT_FALSE(Shown("Leaderboard Overlay"));

    google->ShowLeaderboard(0);
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(Shown("Leaderboard Overlay"));
    EXPECT_EQ(boards().view(), LeaderboardOverlay::View::Board);
    EXPECT_EQ(boards().boardId(), Level(0));
    EXPECT_EQ(TextOf("Leaderboard Title"), "Survival Level 1");

    const std::vector<Line> want = {
        {"1", "Bolt", "1200", false},
        {"2", "Player (you)", "700", true},
        {"3", "Rust", "500", false},
        {"4", "Nut", "50", false},
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        // The wanted lines count from 0 and the rows from 1, hence the added one.
        const Line got = LineOf(Row(static_cast<int>(i) + 1));
        EXPECT_TRUE(Shown(Row(static_cast<int>(i) + 1)));
        EXPECT_EQ(got.rank, want[i].rank) << "line " << i + 1;
        EXPECT_EQ(got.name, want[i].name) << "line " << i + 1;
        EXPECT_EQ(got.score, want[i].score) << "line " << i + 1;
        EXPECT_EQ(got.highlighted, want[i].highlighted) << "line " << i + 1;
    }
    // Four scores fill four rows, so the fifth stays hidden. The player is already in the table,
    // so the separate row is not needed either.
    EXPECT_FALSE(Shown(Row(5)));
    EXPECT_FALSE(Shown("Leaderboard Player Row"));
    EXPECT_FALSE(Shown("Leaderboard Status"));

    // The game asks for another board while this one is up.
    google->ShowLeaderboard(1);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(TextOf("Leaderboard Title"), "Survival Level 2");
    // The earlier board's rows must be replaced: a single line is left, with its large score
    // unshortened. The player has posted only to the first board, so the status says so.
    EXPECT_EQ(LineOf(Row(1)).score, "5000000000");
    EXPECT_FALSE(Shown(Row(2)));
    EXPECT_EQ(TextOf("Leaderboard Status"), "You have no score on this board yet");
}

TEST_F(LeaderboardOverlayTest, APlayerBelowTheTableIsPinnedUnderIt) {
    ASSERT_TRUE(GoogleSignIn());
    // The rivals score 1000 down to 990, so the player's 10 comes twelfth. There must be at least
    // as many rivals as the table has rows, or the player would land inside it.
    for (int i = 0; i < 11; ++i)
        StoreScore(Level(2), "g-" + std::to_string(i), "Rival " + std::to_string(i + 1), 1000 - i);
    PostScore(Board::SurvivalLevel3, 10);

    google->ShowLeaderboard(2);
    ASSERT_TRUE(Loaded());
    for (int i = 1; i <= content::LeaderboardScreen::ROWS; ++i) {
        EXPECT_EQ(LineOf(Row(i)).name, "Rival " + std::to_string(i));
        EXPECT_FALSE(LineOf(Row(i)).highlighted);
    }
    ASSERT_TRUE(Shown("Leaderboard Player Row"));
    const Line me = LineOf("Leaderboard Player Row");
    EXPECT_EQ(me.rank, "12");
    EXPECT_EQ(me.name, "Player (you)");
    EXPECT_EQ(me.score, "10");
    EXPECT_TRUE(me.highlighted);
}

TEST_F(LeaderboardOverlayTest, TheListShowsEveryConfiguredSurvivalLeaderboardAndOpensThem) {
    ASSERT_TRUE(GoogleSignIn());
    StoreScore(Level(0), "g-bolt", "Bolt", 1200);
    PostScore(Board::SurvivalLevel1, 700);
    PostScore(Board::SurvivalLevel4, 33);

    // Without an index the service opens the list instead of one board.
    google->ShowLeaderboard();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(boards().view(), LeaderboardOverlay::View::AllBoards);
    EXPECT_EQ(TextOf("Leaderboard Title"), "Leaderboards");
    EXPECT_FALSE(Shown("Leaderboard Table"));
    // Guards the loop below, which relies on exactly four boards.
    ASSERT_EQ(config.leaderBoardIds.size(), 4u);
    // On the first board Bolt's 1200 stands above 700, which gives rank 2. On the fourth the
    // player is alone and gets rank 1.
    const std::vector<std::string> standing = {"Your best: 700   Rank 2", "No score yet", "No score yet",
                                               "Your best: 33   Rank 1"};
    for (int i = 0; i < 4; ++i) {
        const std::string entry = "Leaderboard Entry " + std::to_string(i + 1);
        EXPECT_TRUE(Shown(entry));
        EXPECT_EQ(TextOf(entry, "Title"), "Survival Level " + std::to_string(i + 1));
        EXPECT_EQ(TextOf(entry, "Standing"), standing[static_cast<std::size_t>(i)]);
    }

    // A board opened from the list leads back to it, by its button or the back key; then the key closes.
    Tap(*world().Find("Leaderboard Entry 1"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(boards().boardId(), Level(0));
    EXPECT_EQ(LineOf(Row(2)).name, "Player (you)");
    ASSERT_TRUE(Shown("Leaderboard List Button"));
    Tap(*world().Find("Leaderboard List Button"));
    EXPECT_EQ(boards().view(), LeaderboardOverlay::View::AllBoards);
    Tap(*world().Find("Leaderboard Entry 4"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(boards().boardId(), Level(3));
    // Each press goes back one level: from the board to the list, then from the list to closed.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(boards().view(), LeaderboardOverlay::View::AllBoards);
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(boards().view(), LeaderboardOverlay::View::Closed);
    EXPECT_FALSE(Shown("Leaderboard Overlay"));
}

TEST_F(LeaderboardOverlayTest, ABoardAskedForDirectlyHasNoWayToTheListAndClosesOnBack) {
    ASSERT_TRUE(GoogleSignIn());
    google->ShowLeaderboard(1);
    ASSERT_TRUE(Loaded());
    EXPECT_FALSE(Shown("Leaderboard List Button"));
    // Nobody has a score here, which gives a different text from a board where only the player's
    // is missing.
    EXPECT_EQ(TextOf("Leaderboard Status"), "No scores yet");
    Tap(*world().Find("Leaderboard Close Button"));
    EXPECT_FALSE(Shown("Leaderboard Overlay"));
    EXPECT_FALSE(overlays->isOpen());
}

TEST_F(LeaderboardOverlayTest, SigningOutClosesTheBoards) {
    ASSERT_TRUE(GoogleSignIn());
    google->ShowLeaderboard();
    ASSERT_TRUE(Loaded());
    google->SignOut();
    // The check comes one step after signing out, so the screen has had a frame to react.
    tw.Step();
    EXPECT_FALSE(Shown("Leaderboard Overlay"));
    // The open screen holds back the game's input, and closing it this way must release it, or the
    // game would stay deaf.
    EXPECT_FALSE(input.gameInputBlocked());
}
