/*
 * Runs further server processes beside the suite's own to check what depends on a second process,
 * on command line options or on the database going away. Tests that need an empty database, or one
 * they can stop, start their own cluster, because the suite's is already migrated and is used by
 * the other tests. Command line runs are judged by exit code and printed text, servers by their
 * HTTP answers, and migrations also by the rows of schema_migrations.
 */
#include <chrono>
#include <pqxx/pqxx>
#include <thread>

#include "tests/server/BoardCheck.h"
#include "tests/server/ServerFixture.h"

using testkit::HttpClient;
using testkit::Player;
using testkit::ServerProcess;

class ServerProcesses : public ServerFixture {};

TEST_F(ServerProcesses, TwoServersOnOneDatabaseServeTheSamePlayers) {
    ServerProcess second(Cluster().Url(), {"--threads", "2"});
    HttpClient a(Server().Port());
    HttpClient b(second.Port());
    // An account made through one is signed in through the other, and either's token works on both.
    Player p = Player::Create(a, "Ann");
    // Signing in on a copy keeps the token from the first server in p, so each token can be tried
    // on the server that did not issue it.
    Player onB = p;
    onB.SignIn(b);
    EXPECT_EQ(b.Call("GET", "/v1/achievements", std::string(), p.token).status, 200);
    EXPECT_EQ(a.Call("GET", "/v1/achievements", std::string(), onB.token).status, 200);

    // A saved game written through one is read and versioned through the other.
    const auto w = a.Call("PUT", "/v1/savedgames/PlayerData",
                          nlohmann::json{{"baseVersion", 0}, {"data", SaveRecordBase64(4)}, {"description", "a"},
                                         {"totalTimePlayedMs", 0}},
                          p.token);
    ASSERT_EQ(w.status, 200);
    EXPECT_EQ(b.Call("GET", "/v1/savedgames/PlayerData", std::string(), onB.token).json["version"], 1);
    // The write through the first server made version 1, so base 0 is out of date here too. A
    // server that trusted its own memory instead of the database would accept it.
    const auto stale = b.Call("PUT", "/v1/savedgames/PlayerData",
                              nlohmann::json{{"baseVersion", 0}, {"data", SaveRecordBase64(5)}, {"description", "b"},
                                             {"totalTimePlayedMs", 0}},
                              onB.token);
    EXPECT_EQ(stale.status, 409);

    // Scores posted to both make one board, ranked the same by both.
    std::map<std::string, long long> best;
    for (int i = 0; i < 10; ++i) {
        // Odd numbers go through the first server and even ones through the second, five players
        // each.
        HttpClient& via = i % 2 ? a : b;
        Player q = Player::Create(via, "Q" + std::to_string(i));
        // The ten scores all differ (100, 137, 124, 111 and so on up to 148), so the expected
        // order doesn't depend on who posted first.
        const long long score = 100 + (i * 37) % 50;
        ASSERT_EQ(via.Call("POST", BoardPath() + "/scores", nlohmann::json{{"score", score}}, q.token).status, 200);
        best[q.playerId] = score;
    }
    const auto pageA = a.Call("GET", BoardPath() + "?top=100", std::string(), p.token).json;
    const auto pageB = b.Call("GET", BoardPath() + "?top=100", std::string(), onB.token).json;
    // The expected scores are those of this test's players alone. The only other post to this
    // board in the suite is one the rate limit refuses.
    EXPECT_EQ(CheckBoardPage(pageA, best, 100), "");
    EXPECT_EQ(pageA["entries"], pageB["entries"]);
}

TEST_F(ServerProcesses, MigrateAppliesEachMigrationOnceAndTheCommandLineIsChecked) {
    std::string out;
    EXPECT_EQ(ServerProcess::RunToEnd({"--database-url", Cluster().Url(), "--migrate"}, out), 0) << out;
    EXPECT_NE(out.find("up to date"), std::string::npos) << out;
    EXPECT_EQ(out.find("applied migration"), std::string::npos) << "the running server had applied them all: " << out;
    {
        pqxx::connection c(Cluster().Url());
        pqxx::work tx(c);
        const pqxx::row r = tx.exec1("SELECT count(*), count(DISTINCT number), min(number) FROM schema_migrations");
        // Equal counts mean that no migration number was recorded twice. The lower bound of 6
        // leaves room for more migrations without a change here.
        EXPECT_EQ(r[0].as<int>(), r[1].as<int>());
        EXPECT_GE(r[0].as<int>(), 6);
        EXPECT_EQ(r[2].as<int>(), 1);
    }
    // Text left from the previous run must not satisfy the next search.
    out.clear();
    EXPECT_EQ(ServerProcess::RunToEnd({"--help"}, out), 0);
    for (const char* option : {"--database-url", "--standby-url", "--listen", "--token-ttl", "--rate-limit", "--migrate"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    // Each of these command lines must end with exit code 2 and a text that points at the mistake.
    // The database URL x is only a filler, so the option after it has to be refused before a
    // failed connection can decide the exit code.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--no-such-option"}, "--help"},
        {{"--listen", "127.0.0.1:0"}, "no database"},
        {{"--database-url", "x", "--listen", "nohost"}, "HOST:PORT"},
        {{"--database-url", "x", "--token-ttl", "0"}, "token-ttl"},
    };
    for (const Case& c : bad) {
        out.clear();
        EXPECT_EQ(ServerProcess::RunToEnd(c.args, out), 2) << c.args[0];
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    out.clear();
    // The arguments are well formed but the database can't be reached, which gives exit code 1
    // instead of 2. A host that starts with a slash is a socket folder to libpq.
    EXPECT_EQ(ServerProcess::RunToEnd({"--database-url", "host=/nonexistent-folder dbname=x user=x", "--migrate"}, out), 1);
}

TEST_F(ServerProcesses, APlayerOverTheRateLimitIsToldToWaitAndOthersAreNot) {
    // With a burst of 3, Ann's three reads pass and her fourth call is refused. The rate has to be
    // low enough that the reads themselves don't earn her another call.
    ServerProcess strict(Cluster().Url(), {"--rate-limit", "0.5", "--rate-burst", "3"});
    HttpClient c(strict.Port());
    Player ann = Player::Create(c, "Ann");
    Player bob = Player::Create(c, "Bob");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Call("GET", "/v1/achievements", std::string(), ann.token).status, 200) << i;
    const auto limited = c.Call("POST", BoardPath() + "/scores", nlohmann::json{{"score", 77}}, ann.token);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.json["error"], "rate_limited");
    EXPECT_GE(std::stoi(limited.headers.at("Retry-After")), 1);
    // Bob makes three calls from here to the end, which is exactly his burst. One more read could
    // be refused and fail the test.
    EXPECT_EQ(c.Call("GET", "/v1/achievements", std::string(), bob.token).status, 200);
    // The refused score was not kept.
    EXPECT_TRUE(c.Call("GET", BoardPath(), std::string(), bob.token).json["me"].is_null());
    const auto page = c.Call("GET", BoardPath() + "?top=100", std::string(), bob.token).json;
    for (const auto& e : page["entries"]) EXPECT_NE(e["playerId"], ann.playerId);
}

TEST_F(ServerProcesses, ServersStartingTogetherOnAnEmptyDatabaseApplyEachMigrationOnce) {
    auto fresh = testkit::PgCluster::Start({});
    // The vector has its full size before the threads start, so each thread can keep a reference
    // to its own element and no two write to the same one.
    std::vector<int> health(3, 0);
    std::vector<std::thread> starting;
    // Each thread starts its server and asks it for its health (a server lives as long as the thread that started it).
    for (int& h : health)
        starting.emplace_back([&] {
            // An exception that left the thread would end the whole test program. As -1 it shows
            // up in the comparison after the joins.
            try {
                ServerProcess s(fresh->Url());
                h = HttpClient(s.Port()).Call("GET", "/healthz").status;
            } catch (const std::exception&) {
                h = -1;
            }
        });
    for (std::thread& t : starting) t.join();
    EXPECT_EQ(health, std::vector<int>(3, 200));
    pqxx::connection c(fresh->Url());
    pqxx::work tx(c);
    const pqxx::row r = tx.exec1("SELECT count(*), count(DISTINCT number) FROM schema_migrations");
    EXPECT_EQ(r[0].as<int>(), r[1].as<int>());
    EXPECT_GE(r[0].as<int>(), 6);
}

TEST_F(ServerProcesses, WhileThePrimaryIsAwayCallsFailPlainlyAndServiceResumesWhenItIsBack) {
    // Stopping the suite's cluster would take the database away from the shared server, so this
    // test stops one of its own.
    auto own = testkit::PgCluster::Start({});
    ServerProcess server(own->Url());
    HttpClient c(server.Port());
    // The player has to exist before the stop, since the calls made during the outage need a
    // token.
    Player p = Player::Create(c, "Ann");
    const nlohmann::json save = {{"baseVersion", 0}, {"data", SaveRecordBase64(1)}, {"description", ""}, {"totalTimePlayedMs", 0}};
    own->Stop();
    // Nothing is reported as done while the database is away.
    const auto put = c.Call("PUT", "/v1/savedgames/PlayerData", save, p.token);
    EXPECT_EQ(put.status, 503) << put.body;
    EXPECT_EQ(put.json["error"], "internal");
    EXPECT_EQ(c.Call("GET", "/healthz").status, 503);
    own->Restart();
    // Broken pool connections are made again: the same call now succeeds, and only once.
    testkit::HttpAnswer again;
    // Allows up to 50 tries with 100 ms between them, about five seconds plus the time of the
    // calls. The loop ends at the first success, so an accepted save is not sent again.
    for (int i = 0; i < 50 && again.status != 200; ++i) {
        again = c.Call("PUT", "/v1/savedgames/PlayerData", save, p.token);
        if (again.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(again.status, 200) << again.body;
    // Version 1 from base 0 shows that the refused write left nothing behind. Had it been stored,
    // every retry would have met a conflict.
    EXPECT_EQ(again.json["version"], 1);
    EXPECT_EQ(c.Call("GET", "/v1/savedgames/PlayerData", std::string(), p.token).json["version"], 1);
}
