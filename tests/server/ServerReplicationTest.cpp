#include <chrono>
#include <map>
#include <pqxx/pqxx>
#include <thread>

#include "tests/server/BoardCheck.h"
#include "tests/server/ServerFixture.h"

using testkit::HttpClient;
using testkit::Player;
using testkit::ServerProcess;

// The suite's cluster is the primary; each test adds a hot standby made with pg_basebackup -R and a server that
// reads board pages from it.
class ServerReplication : public ServerFixture {
  protected:
    void SetUp() override {
        standby_ = Cluster().StartStandby();
        server_ = std::make_unique<ServerProcess>(
            Cluster().Url(), std::vector<std::string>{"--standby-url", standby_->Url(), "--standby-max-lag-ms", "1000",
                                                      "--threads", "4"});
        client_ = std::make_unique<HttpClient>(server_->Port());
        reader_ = Player::Create(*client_, "Reader");
    }

    void PostScores(int players, int round) {
        for (int i = 0; i < players; ++i) {
            if (players_.size() <= static_cast<std::size_t>(i)) players_.push_back(Player::Create(*client_, "R" + std::to_string(i)));
            const long long score = (i * 7919 + round * 104729) % 1000;
            const auto a = client_->Call("POST", BoardPath() + "/scores", nlohmann::json{{"score", score}}, players_[i].token);
            ASSERT_EQ(a.status, 200) << a.body;
            best_[players_[i].playerId] = std::max(best_.count(players_[i].playerId) ? best_[players_[i].playerId] : 0, score);
        }
    }

    testkit::HttpAnswer Page() { return client_->Call("GET", BoardPath() + "?top=100", std::string(), reader_.token); }

    // Reads pages until one from `from` is right, for up to `seconds`; returns the last answer's source and check.
    std::pair<std::string, std::string> ReadUntilRight(const std::string& from, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        std::pair<std::string, std::string> last;
        do {
            const auto a = Page();
            if (a.status != 200) return {"status " + std::to_string(a.status), a.body};
            last = {a.headers.count("X-Voltrun-Read-From") ? a.headers.at("X-Voltrun-Read-From") : "", CheckBoardPage(a.json, best_, 100)};
            if (last.first == from && last.second.empty()) return last;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < until);
        return last;
    }

    std::unique_ptr<testkit::PgCluster> standby_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<HttpClient> client_;
    Player reader_;
    std::vector<Player> players_;
    std::map<std::string, long long> best_;
};

TEST_F(ServerReplication, BoardsAreReadFromTheStandbyAndFromThePrimaryOnceItStops) {
    PostScores(30, 0);
    // Best scores from every earlier test of the suite are on the board too: count them in.
    {
        pqxx::connection c(Cluster().Url());
        pqxx::work tx(c);
        for (const pqxx::row& r : tx.exec_params("SELECT player_id, score FROM board_scores WHERE board_id = $1", Board()))
            best_[r[0].as<std::string>()] = r[1].as<long long>();
    }
    EXPECT_EQ(ReadUntilRight("standby", 15), std::make_pair(std::string("standby"), std::string()));

    // The standby stops while scores keep coming: no call fails, and the pages, now from the primary, are right.
    std::thread stopper([this] { standby_->Stop(); });
    for (int round = 1; round <= 3; ++round) {
        PostScores(30, round);
        const auto a = Page();
        ASSERT_EQ(a.status, 200) << a.body;
    }
    stopper.join();
    PostScores(30, 4);
    const auto after = Page();
    EXPECT_EQ(after.headers.at("X-Voltrun-Read-From"), "primary");
    EXPECT_EQ(CheckBoardPage(after.json, best_, 100), "");
    for (const Player& p : players_) {
        const auto me = client_->Call("GET", BoardPath() + "?top=1", std::string(), p.token).json["me"];
        EXPECT_EQ(me["score"], best_[p.playerId]);
    }

    // Back again, it catches up and serves the pages once more, with everything posted while it was away.
    standby_->Restart();
    EXPECT_EQ(ReadUntilRight("standby", 20), std::make_pair(std::string("standby"), std::string()));
}

TEST_F(ServerReplication, AStandbyThatLagsPastTheBoundIsLeftOut) {
    PostScores(5, 0);
    {
        pqxx::connection c(Cluster().Url());
        pqxx::work tx(c);
        for (const pqxx::row& r : tx.exec_params("SELECT player_id, score FROM board_scores WHERE board_id = $1", Board()))
            best_[r[0].as<std::string>()] = r[1].as<long long>();
    }
    ASSERT_EQ(ReadUntilRight("standby", 15).first, "standby");
    {
        pqxx::connection s(standby_->Url());
        pqxx::nontransaction tx(s);
        tx.exec("SELECT pg_wal_replay_pause()");
    }
    PostScores(5, 1);
    // A player's own entry comes from the primary at once, even from a page the paused standby serves.
    for (const Player& p : players_) {
        const auto me = client_->Call("GET", BoardPath() + "?top=1", std::string(), p.token).json["me"];
        EXPECT_EQ(me["score"], best_[p.playerId]);
    }
    // Within the bound the page may come from the paused standby; past it, only from the primary, and right.
    EXPECT_EQ(ReadUntilRight("primary", 5), std::make_pair(std::string("primary"), std::string()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Page().headers.at("X-Voltrun-Read-From"), "primary");
    {
        pqxx::connection s(standby_->Url());
        pqxx::nontransaction tx(s);
        tx.exec("SELECT pg_wal_replay_resume()");
    }
    EXPECT_EQ(ReadUntilRight("standby", 15), std::make_pair(std::string("standby"), std::string()));
}
