/*
 * Tests how the server takes analytics events: a batch is stored whole or not at all, and stored
 * rows can't be altered afterwards. Events are sent over HTTP and checked by reading the table
 * directly through pqxx.
 */
#include <pqxx/pqxx>

#include "tests/server/ServerFixture.h"

using testkit::Player;

class ServerAnalytics : public ServerFixture {
  protected:
    // Counts one player's rows only. Rows can't be deleted from this table, so a total could
    // include events left by other tests.
    long long StoredEvents(const Player& p) {
        pqxx::connection c(Cluster().Url());
        pqxx::work tx(c);
        return tx.exec_params1("SELECT count(*) FROM analytics_events WHERE player_id = $1", std::stoll(p.playerId))[0]
            .as<long long>();
    }
    // Passes the events on unchecked, so malformed ones reach the server as they are.
    testkit::HttpAnswer Send(const Player& p, const nlohmann::json& events) {
        return Client().Call("POST", "/v1/analytics/events", nlohmann::json{{"events", events}}, p.token);
    }
};

TEST_F(ServerAnalytics, ABatchIsKeptWholeAsItCame) {
    Player p = NewPlayer();
    const nlohmann::json events = {
        {{"name", "level_start"}, {"timeMs", 1000}, {"params", {{"level", 2}, {"level_name", "Arena"}}}},
        {{"name", "post_score"}, {"timeMs", 2000}, {"params", {{"score", 120}, {"value", 1.5}}}},
        {{"name", "app_open"}, {"timeMs", 3000}},
    };
    const auto a = Send(p, events);
    EXPECT_EQ(a.status, 202) << a.body;
    EXPECT_EQ(a.json["accepted"], 3);
    pqxx::connection c(Cluster().Url());
    pqxx::work tx(c);
    const pqxx::result r = tx.exec_params(
        "SELECT name, time_ms, params::text FROM analytics_events WHERE player_id = $1 ORDER BY event_id",
        std::stoll(p.playerId));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][0].as<std::string>(), "level_start");
    // Compared as JSON and not as text, since the database may space or order the keys
    // differently.
    EXPECT_EQ(nlohmann::json::parse(r[0][2].as<std::string>()), events[0]["params"]);
    EXPECT_EQ(r[1][1].as<long long>(), 2000);
    // The third event was sent without params and is stored with an empty object.
    EXPECT_EQ(r[2][2].as<std::string>(), "{}");
}

TEST_F(ServerAnalytics, StoredEventsCannotBeChangedOrRemoved) {
    Player p = NewPlayer();
    Send(p, {{{"name", "login"}, {"timeMs", 1}}});
    pqxx::connection c(Cluster().Url());
    for (const char* sql : {"UPDATE analytics_events SET name = 'x'", "DELETE FROM analytics_events"}) {
        // Each statement gets its own transaction, because PostgreSQL refuses further commands in
        // one that has already failed.
        pqxx::work tx(c);
        EXPECT_THROW(tx.exec(sql), pqxx::sql_error) << sql;
    }
    EXPECT_EQ(StoredEvents(p), 1);
}

TEST_F(ServerAnalytics, OneBadEventRefusesTheWholeBatch) {
    Player p = NewPlayer();
    const nlohmann::json good = {{"name", "share"}, {"timeMs", 5}};
    nlohmann::json manyParams = nlohmann::json::object();
    for (int i = 0; i < 26; ++i) manyParams["p" + std::to_string(i)] = i;
    const nlohmann::json bad[] = {
        {{"timeMs", 5}},
        {{"name", ""}, {"timeMs", 5}},
        {{"name", "9lives"}, {"timeMs", 5}},
        {{"name", "has space"}, {"timeMs", 5}},
        {{"name", std::string(41, 'a')}, {"timeMs", 5}},
        {{"name", "ok"}, {"timeMs", "5"}},
        {{"name", "ok"}, {"timeMs", 5.5}},
        {{"name", "ok"}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", {1, 2}}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", {{"x", nlohmann::json::array()}}}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", {{"x", true}}}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", {{"x", std::string(101, 'v')}}}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", {{"bad-name", 1}}}},
        {{"name", "ok"}, {"timeMs", 5}, {"params", manyParams}},
        "not an object",
    };
    for (const nlohmann::json& b : bad) {
        // A valid event goes first in every pair, so the zero count further down proves that the
        // good half was not kept either.
        const auto a = Send(p, {good, b});
        EXPECT_EQ(a.status, 400) << b.dump();
        EXPECT_EQ(a.json["error"], "bad_request") << b.dump();
    }
    EXPECT_EQ(Send(p, nlohmann::json::array()).status, 400);
    // This constructor makes an array of 501 copies of the event. 500 is the largest batch
    // accepted, and 501 is refused whole, so the final count is exactly 500.
    EXPECT_EQ(Send(p, nlohmann::json(501, good)).status, 400);
    EXPECT_EQ(StoredEvents(p), 0);
    EXPECT_EQ(Send(p, nlohmann::json(500, good)).status, 202);
    EXPECT_EQ(StoredEvents(p), 500);
}
