/*
 * Checks the leaderboard overlay against scores held by the suite's server. The fixture swaps the
 * menu world's services for ones that talk to that server, rival players post their scores
 * straight over HTTP, and the player's own score goes through the google object. The overlay is
 * then read back as text, first for one board and then for the list of boards. Each step that
 * depends on the server is waited for before the next one builds on it.
 */
#include <chrono>
#include <thread>

#include "engine/core/RunInfo.h"
#include "server/testkit/HttpClient.h"
#include "server/testkit/PgCluster.h"
#include "server/testkit/Player.h"
#include "server/testkit/ServerProcess.h"
#include "tests/game/ui/ServiceOverlayFixture.h"
#include "tests/support/ServerSuite.h"

namespace {

using Board = GooglePlayManager::LeaderboardReportName;

/// The overlays of the menu world, with the game services on the suite's server instead of this machine.
class SharedLeaderboardOverlay : public voltrun::ServerSuite<overlay_test::OverlayTest> {
  protected:
    SharedLeaderboardOverlay() {
        // The old services go first so that two sets are not attached to the same world at once,
        // and the option is set before the new ones are built so that they start with the server's
        // address.
        services.reset();
        engine::RunInfo::SetOption(sdk::Services::SERVICES_URL_OPTION,
                                   ServerUrl());
        services = std::make_unique<sdk::Services>(tw.world());
    }
    // Network answers take real time.
    template <class Pred> bool WaitFor(Pred done, double seconds = 15.0) { return tw.StepUntilReal(done, seconds); }
};

} // namespace

TEST_F(SharedLeaderboardOverlay, ShowsEveryonesScoresWithThePlayersOwnPlaceAmongThem) {
    ASSERT_NE(services->networkGameServices(), nullptr);
    testkit::HttpClient client(server_->Port());
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"Bolt", 1200}, {"Nut", 50}}) {
        testkit::Player p = testkit::Player::Create(client, name);
        ASSERT_EQ(client.Call("POST", "/v1/leaderboards/" + config.leaderBoardIds[0] + "/scores",
                              nlohmann::json{{"score", score}}, p.token)
                      .status,
                  200);
    }
    google->SignIn();
    ASSERT_TRUE(WaitFor([&] { return google->IsSignedIn(); }));
    // 700 falls between Bolt's 1200 and Nut's 50, so the player must land in the middle row as
    // rank 2 of 3.
    google->ReportScore(Board::SurvivalLevel1, 700);
    ASSERT_TRUE(WaitFor([&] { return log().Contains("(Voltrun) Leaderboard update success: True"); }));

    google->ShowLeaderboard(0);
    ASSERT_TRUE(WaitFor([&] { return Shown("Leaderboard Overlay") && !boards().isLoading(); }));
    EXPECT_EQ(TextOf("Leaderboard Title"), "Survival Level 1");
    const std::vector<std::vector<std::string>> want = {
        {"1", "Bolt", "1200"}, {"2", "Player (you)", "700"}, {"3", "Nut", "50"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string row = "Leaderboard Row " + std::to_string(i + 1);
        EXPECT_EQ(TextOf(row, "Rank"), want[i][0]) << row;
        EXPECT_EQ(TextOf(row, "Name"), want[i][1]) << row;
        EXPECT_EQ(TextOf(row, "Score"), want[i][2]) << row;
    }
    EXPECT_FALSE(Shown("Leaderboard Row 4"));
    EXPECT_EQ(TextOf("Leaderboard Status"), "You are number 2 of 3 players");

    google->ShowLeaderboard();
    // Waiting for the view as well matters: the single board has already finished loading, so
    // isLoading alone could pass before the switch.
    ASSERT_TRUE(WaitFor([&] { return boards().view() == LeaderboardOverlay::View::AllBoards && !boards().isLoading(); }));
    EXPECT_EQ(TextOf("Leaderboard Entry 1", "Standing"), "Your best: 700   Rank 2 of 3");
    EXPECT_EQ(TextOf("Leaderboard Entry 2", "Standing"), "No score yet");
}
