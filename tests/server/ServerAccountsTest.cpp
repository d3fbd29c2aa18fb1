/*
 * Tests how the server ties a device id and secret to an account, and how session tokens are
 * issued, expire and are stored. Requests go over HTTP with players made by the fixture, and two
 * tests also look into the database for what no answer would show. Player::NewDevice supplies
 * credentials without registering them, which gives the tests a stranger to try.
 */
#include <chrono>
#include <pqxx/pqxx>
#include <thread>

#include "tests/server/ServerFixture.h"

using testkit::HttpClient;
using testkit::Player;

class ServerAccounts : public ServerFixture {};

TEST_F(ServerAccounts, ASignedInPlayerReachesTheirOwnRows) {
    Player p = NewPlayer("Ann");
    const auto a = Client().Call("GET", "/v1/savedgames/PlayerData", std::string(), p.token);
    EXPECT_EQ(a.status, 200) << a.body;
    // Version 0 is the answer for a player who has not saved yet: a missing save is a normal 200,
    // not a 404.
    EXPECT_EQ(a.json["version"], 0);
}

TEST_F(ServerAccounts, SignInNeedsTheDevicesOwnSecret) {
    Player p = NewPlayer("Ann");
    Player stranger = Player::NewDevice("Bob");
    // Each case pairs one of Ann's values with one of the stranger's. Both expect the same status
    // and error code, so the code does not tell whether the device is known.
    struct Case {
        const char* what;
        std::string deviceId, secret;
    } cases[] = {
        {"wrong secret", p.deviceId, stranger.secret},
        {"unknown device", stranger.deviceId, p.secret},
    };
    for (const Case& c : cases) {
        const auto a = Client().Call("POST", "/v1/sessions", nlohmann::json{{"deviceId", c.deviceId}, {"secret", c.secret}});
        EXPECT_EQ(a.status, 401) << c.what;
        EXPECT_EQ(a.json["error"], "unauthorized") << c.what;
        EXPECT_FALSE(a.json.contains("token")) << c.what;
    }
    // Upper-case hex is the same secret.
    std::string upper = p.secret;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
    EXPECT_EQ(Client().Call("POST", "/v1/sessions", nlohmann::json{{"deviceId", p.deviceId}, {"secret", upper}}).status, 200);
}

TEST_F(ServerAccounts, ASecondAccountForTheSameDeviceIsAConflictAndKeepsTheFirst) {
    Player p = NewPlayer("Ann");
    const auto a = Client().Call("POST", "/v1/accounts",
                                 nlohmann::json{{"deviceId", p.deviceId}, {"secret", Player::NewDevice("x").secret}, {"name", "Eve"}});
    EXPECT_EQ(a.status, 409);
    EXPECT_EQ(a.json["error"], "conflict");
    p.SignIn(Client()); // the first secret still signs in
    const auto s = Client().Call("POST", "/v1/sessions", nlohmann::json{{"deviceId", p.deviceId}, {"secret", p.secret}});
    // The refused request carried another name and another secret, and neither may replace what
    // the first account holds.
    EXPECT_EQ(s.json["name"], "Ann");
    EXPECT_EQ(s.json["playerId"], p.playerId);
}

TEST_F(ServerAccounts, SecretsAndTokensAreStoredOnlyAsHashes) {
    Player p = NewPlayer("Ann");
    pqxx::connection c(Cluster().Url());
    pqxx::work tx(c);
    // Every column of both tables as text: neither the secret nor the token appears, in any encoding we make.
    const pqxx::result rows = tx.exec("SELECT a::text, s::text FROM accounts a JOIN sessions s USING (player_id)");
    // Without at least one joined row the loops below would pass without having checked anything.
    ASSERT_FALSE(rows.empty());
    for (const pqxx::row& r : rows)
        for (const pqxx::field& f : r) {
            const std::string text = f.as<std::string>();
            EXPECT_EQ(text.find(p.secret), std::string::npos);
            EXPECT_EQ(text.find(p.token), std::string::npos);
            // PostgreSQL normally shows binary columns as hex, so a token stored as raw bytes
            // would slip past the plain search. Each byte becomes two digits, high half first: 'A'
            // (0x41) gives "41".
            std::string tokenHex;
            for (unsigned char ch : p.token) {
                static const char* H = "0123456789abcdef";
                tokenHex += H[ch >> 4];
                tokenHex += H[ch & 15];
            }
            EXPECT_EQ(text.find(tokenHex), std::string::npos);
        }
}

TEST_F(ServerAccounts, AnExpiredTokenIsRefusedAndSigningInAgainGivesAFreshOne) {
    testkit::ServerProcess shortLived(Cluster().Url(), {"--token-ttl", "1"});
    HttpClient client(shortLived.Port());
    Player p = Player::Create(client, "Ann");
    const auto first = client.Call("GET", "/v1/achievements", std::string(), p.token);
    ASSERT_EQ(first.status, 200);
    // 1.3 seconds outlasts the one-second token life, while the first request was made right after
    // the token was issued.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    const auto late = client.Call("GET", "/v1/achievements", std::string(), p.token);
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.json["error"], "unauthorized");
    // Expired sessions are swept away (a server sweeps as it starts and then every minute).
    { testkit::ServerProcess sweeper(Cluster().Url()); }
    {
        pqxx::connection c(Cluster().Url());
        pqxx::work tx(c);
        EXPECT_EQ(tx.exec_params1("SELECT count(*) FROM sessions WHERE player_id = $1", std::stoll(p.playerId))[0].as<int>(), 0);
    }
    // Signing in has to wait until after the count, as the new session would add a row for this
    // player.
    p.SignIn(client);
    EXPECT_EQ(client.Call("GET", "/v1/achievements", std::string(), p.token).status, 200);
}
