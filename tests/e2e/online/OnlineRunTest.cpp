#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "game/progress/SaveRecordCodec.h"
#include "sdk/Base64.h"
#include "sdk/DeviceAccount.h"
#include "sdk/GameServices.h"
#include "sdk/PrivateFile.h"
#include "sdk/ServerJson.h"
#include "server/testkit/HttpClient.h"
#include "server/testkit/PgCluster.h"
#include "server/testkit/ServerProcess.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"
#include "tests/support/LoopbackRelay.h"
#include "tests/support/ServerSuite.h"

using namespace voltrun::e2e;

namespace {

const std::string BOARD = "voltrun.leaderboard.survival_level_1";

class OnlineRun : public voltrun::ServerSuite<> {
  protected:
    /// The arguments of a headless run of the game on the data folder, pointed at the suite's server.
    static std::vector<std::string> Args(const TempDir& data, const TempDir& config, std::vector<std::string> args,
                                         const std::string& url = ServerUrl()) {
        args.insert(args.end(), {"--headless", "--data-dir", data.path().string(), "--config-dir",
                                 config.path().string(), "--services-url", url});
        return args;
    }
    /// A headless run of the game on the data folder, pointed at the suite's server.
    static RunResult Run(const TempDir& data, const TempDir& config, std::vector<std::string> args) {
        return RunProgram(Args(data, config, std::move(args)));
    }
    /// A start of the game on the data folder that the test watches: the server's answers take real time, however
    /// fast the headless frames run, so the test waits for the lines it needs instead of counting frames.
    static LiveRun Watch(const TempDir& data, const TempDir& config, const std::string& url = ServerUrl()) {
        return LiveRun(Args(data, config, {"--frames", "1000000000"}, url));
    }

    /// Signs in with the account the game made in the data folder, as the game does; the session token.
    static std::string SignInAs(testkit::HttpClient& client, const TempDir& data) {
        std::ifstream in(data.path() / sdk::DeviceAccount::FILE_NAME);
        const auto account = sdk::DeviceAccount::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!account) return {};
        const auto a = client.Call("POST", "/v1/sessions",
                                   nlohmann::json{{"deviceId", account->deviceId()}, {"secret", account->secret()}});
        return a.status == 200 ? a.json.value("token", "") : std::string();
    }
};


} // namespace

// A bot's survival run signs in, loads and saves its cloud game and posts its score; a second data folder signed
// in as the same account starts from that save; a player on a third folder (another account) shares the board.
TEST_F(OnlineRun, PlayersOnSeveralMachinesShareTheCloudSaveAndTheSurvivalBoard) {
    // The bot holds out longer when the server's answers come late, so the runs have room to reach their game over.
    TempDir first, firstConfig;
    const RunResult r = Run(first, firstConfig, {"--level", "survival:0", "--bot", "--seed", "1", "--seconds", "900"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary.value("result", ""), "game over") << r.summary.dump();
    const auto score = static_cast<std::int64_t>(r.summary["score"].get<double>());
    EXPECT_NE(r.err.find("Trying to Load Google Data"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Saved Game Write Result: Success"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(Voltrun) Leaderboard update success: True"), std::string::npos) << r.err;

    // The device account is the player's user's alone, and its secret is in no log line.
    EXPECT_TRUE(sdk::PrivateFile::IsOwnerOnly(first.path() / sdk::DeviceAccount::FILE_NAME));
    {
        std::ifstream in(first.path() / sdk::DeviceAccount::FILE_NAME);
        const auto account = sdk::DeviceAccount::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(account);
        EXPECT_EQ(r.err.find(account->secret()), std::string::npos);
        EXPECT_EQ(r.out.find(account->secret()), std::string::npos);
    }

    testkit::HttpClient client(server_->Port());
    const std::string token = SignInAs(client, first);
    ASSERT_FALSE(token.empty());
    const auto cloud = client.Call("GET", "/v1/savedgames/" + sdk::ServerJson::SavedGameWireName("Voltrun Save"), std::string(), token);
    ASSERT_EQ(cloud.status, 200) << cloud.body;
    EXPECT_GE(cloud.json["version"].get<int>(), 1);
    const auto bytes = sdk::Base64::Decode(cloud.json["data"].get<std::string>(), sdk::GameServices::MAX_SAVED_GAME_BYTES);
    ASSERT_TRUE(bytes);
    const DataObject cloudRecord = SaveRecordCodec::Decode(*bytes);
    const DataObject local = RunRecords(first.path()).Saved();
    EXPECT_EQ(cloudRecord.totalScrapCount, local.totalScrapCount);
    EXPECT_GT(cloudRecord.totalScrapCount, 0);
    const auto board = client.Call("GET", "/v1/leaderboards/" + BOARD, std::string(), token);
    ASSERT_EQ(board.status, 200) << board.body;
    EXPECT_EQ(board.json["me"]["score"].get<std::int64_t>(), score);
    // The run's analytics reached the server too, the game over's event among them.
    {
        pqxx::connection db(cluster_->Url());
        pqxx::work tx(db);
        const auto rows = tx.exec_params(
            "SELECT params->>'Zombies_Scrapped' FROM analytics_events WHERE player_id = $1 AND name = $2",
            std::stoll(board.json["me"]["playerId"].get<std::string>()), "Survival_Completed_3");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].as<int>(), local.survivalLevelData->at(0).highestBodyCount);
    }

    // The next start on the first machine finds its local copy ahead of the cloud one (the quit aged it) and
    // brings the cloud copy up to it.
    {
        LiveRun again = Watch(first, firstConfig);
        ASSERT_TRUE(again.WaitFor("Updatinggoog Google Data...")) << again.log();
        ASSERT_TRUE(again.WaitFor("Saved Game Write Result: Success")) << again.log();
    }

    // The same account on another data folder: its first start takes that cloud copy, being older than none.
    TempDir second, secondConfig;
    std::filesystem::copy_file(first.path() / sdk::DeviceAccount::FILE_NAME,
                               second.path() / sdk::DeviceAccount::FILE_NAME);
    {
        LiveRun s = Watch(second, secondConfig);
        ASSERT_TRUE(s.WaitFor("Using Google Data...")) << s.log();
        // The copy may come after the loading screen gave up waiting for it (headless frames outrun the server):
        // the game is closed, not killed, so whatever it is doing with the copy ends in its quit's save.
        ASSERT_EQ(s.Stop().exitCode, 0) << s.log();
    }
    const DataObject taken = RunRecords(second.path()).Saved();
    EXPECT_EQ(taken.totalScrapCount, cloudRecord.totalScrapCount);
    ASSERT_TRUE(taken.survivalLevelData);
    EXPECT_EQ(taken.survivalLevelData->at(0).highestBodyCount, local.survivalLevelData->at(0).highestBodyCount);

    // Another player on another machine plays the same level.
    TempDir third, thirdConfig;
    const RunResult t = Run(third, thirdConfig, {"--level", "survival:0", "--bot", "--seed", "5", "--seconds", "900"});
    ASSERT_EQ(t.exitCode, 0) << t.err;
    ASSERT_EQ(t.summary.value("result", ""), "game over") << t.summary.dump();
    const auto other = static_cast<std::int64_t>(t.summary["score"].get<double>());
    const std::string otherToken = SignInAs(client, third);
    ASSERT_FALSE(otherToken.empty());
    const auto shared = client.Call("GET", "/v1/leaderboards/" + BOARD + "?top=10", std::string(), otherToken);
    ASSERT_EQ(shared.status, 200) << shared.body;
    EXPECT_EQ(shared.json["total"], 2);
    ASSERT_EQ(shared.json["entries"].size(), 2u);
    const std::int64_t top = std::max(score, other);
    EXPECT_EQ(shared.json["entries"][0]["score"].get<std::int64_t>(), top);
    EXPECT_EQ(shared.json["me"]["score"].get<std::int64_t>(), other);
    EXPECT_EQ(shared.json["me"]["rank"].get<int>(), other == top && other != score ? 1 : 2);
}

// The bot leaves the game over at once, and the server is slow to take the run's score: the game still hears back
// before it goes, as it does for the cloud save its quit makes.
TEST_F(OnlineRun, TheScoreOfARunThatEndsAtOnceIsAnsweredBeforeTheGameGoes) {
    voltrun::LoopbackRelay address(server_->Port());
    address.Delay("POST /v1/leaderboards/", 0.5);
    TempDir data, config;
    const RunResult r = RunProgram(Args(data, config, {"--level", "survival:0", "--bot", "--seed", "1", "--seconds", "900"},
                                        "http://127.0.0.1:" + std::to_string(address.Port())));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary.value("result", ""), "game over") << r.summary.dump();
    const std::size_t over = r.err.find("Player Dead");
    ASSERT_NE(over, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(Voltrun) Leaderboard update success: True", over), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Saved Game Write Result: Success", over), std::string::npos) << r.err;
}

// The server goes away while the bot plays: the game goes on to its game over as it does when the services fail,
// keeps the score, and the next start sends it once the server is back.
TEST_F(OnlineRun, AServerStoppedInTheMiddleOfARunIsCaughtUpWithWhenItIsBack) {
    auto server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    voltrun::LoopbackRelay address(server->Port());
    const std::string url = "http://127.0.0.1:" + std::to_string(address.Port());
    TempDir data, config;
    LiveRun run(Args(data, config, {"--level", "survival:0", "--bot", "--seed", "1", "--seconds", "900"}, url));
    ASSERT_TRUE(run.WaitFor("(Voltrun) Saved Game Binary Read: Success"));
    ASSERT_TRUE(run.WaitFor("Autoplay bot is driving the robot"));
    server->Stop();
    const RunResult r = run.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary.value("result", ""), "game over") << r.summary.dump();
    const auto score = static_cast<std::int64_t>(r.summary["score"].get<double>());
    EXPECT_NE(r.err.find("Saved Game Write Result: TimeoutError"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(Voltrun) Leaderboard update success: False"), std::string::npos) << r.err;
    EXPECT_EQ(RunRecords(data.path()).Saved().survivalLevelData->at(0).highestWaveLevel,
              static_cast<int>(r.summary["wave"].get<double>()))
        << "the local copy has the run";

    server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    address.SetTarget(server->Port());
    LiveRun next = Watch(data, config, url);
    ASSERT_TRUE(next.WaitFor("Game services: activated")) << next.log();

    // The queued score goes out once the start signs in again.
    testkit::HttpClient client(server->Port());
    const std::string token = SignInAs(client, data);
    ASSERT_FALSE(token.empty());
    nlohmann::json me;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        const auto board = client.Call("GET", "/v1/leaderboards/" + BOARD, std::string(), token);
        ASSERT_EQ(board.status, 200) << board.body;
        me = board.json["me"];
        if (me.is_object()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(me.is_object()) << next.log();
    EXPECT_EQ(me["score"].get<std::int64_t>(), score);
}

// The server takes the sign-in but never answers the cloud load: the start-up waits its 5 seconds, goes on with
// the local copy and reaches the main menu, as it does when the services' load never answers. The sign-in's
// answer takes real time however fast the headless frames run, so the run is watched rather than counted in
// frames.
TEST_F(OnlineRun, ACloudLoadTheServerNeverAnswersTimesOutAndTheGameGoesOn) {
    voltrun::LoopbackRelay address(server_->Port());
    address.Swallow("GET /v1/savedgames/");
    TempDir data, config;
    LiveRun run = Watch(data, config, "http://127.0.0.1:" + std::to_string(address.Port()));
    ASSERT_TRUE(run.WaitFor("Trying to Load Google Data"));
    ASSERT_TRUE(run.WaitFor("Google data load not complete, continuing anyway..."));
    // The main menu's rating check runs once the menu is up.
    ASSERT_TRUE(run.WaitFor("Not Rated, numLoads: "));
    EXPECT_EQ(run.log().find("Local age:"), std::string::npos) << "no cloud copy came" << run.log();
}
