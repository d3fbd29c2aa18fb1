/*
 * Writes saved games over HTTP and checks the version rule: a write names the version it builds on
 * and is accepted only if that is the current one, with 0 for a game not saved yet. The age inside
 * each record tells afterwards which write was kept. Tests make their own players, so they don't
 * see each other's saved games although they share one database.
 */
#include <atomic>
#include <pqxx/pqxx>
#include <thread>

#include "game/progress/SaveRecordCodec.h"
#include "tests/server/ServerFixture.h"

using testkit::HttpClient;
using testkit::Player;

class ServerSavedGames : public ServerFixture {
  protected:
    // The age sets all the content: 5 gives the record of age 5, the description "Saved at: 5" and
    // 5000 ms of play. The body is returned for refused writes too, so a caller that cares about
    // the outcome passes a status pointer.
    nlohmann::json Put(const Player& p, std::int64_t base, int age, int* status = nullptr) {
        const auto a = Client().Call("PUT", "/v1/savedgames/PlayerData",
                                     nlohmann::json{{"baseVersion", base}, {"data", SaveRecordBase64(age)},
                                                    {"description", "Saved at: " + std::to_string(age)},
                                                    {"totalTimePlayedMs", 1000 * age}},
                                     p.token);
        if (status) *status = a.status;
        return a.json;
    }
    nlohmann::json Get(const Player& p) {
        return Client().Call("GET", "/v1/savedgames/PlayerData", std::string(), p.token).json;
    }
};

TEST_F(ServerSavedGames, WritesChainVersionsAndReadBackTheGamesOwnBytes) {
    Player p = NewPlayer();
    int status = 0;
    EXPECT_EQ(Put(p, 0, 4, &status)["version"], 1);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Put(p, 1, 5, &status)["version"], 2);
    const nlohmann::json g = Get(p);
    EXPECT_EQ(g["version"], 2);
    EXPECT_EQ(g["description"], "Saved at: 5");
    EXPECT_EQ(g["totalTimePlayedMs"], 5000);
    EXPECT_GT(g["lastModifiedMs"].get<std::int64_t>(), 0);
    // Comparing whole records after decoding covers every field that takes part in equality, not
    // just the age.
    EXPECT_EQ(SaveRecordCodec::Decode(FromBase64(g["data"].get<std::string>())), Record(5));
}

TEST_F(ServerSavedGames, AWriteOverANewerVersionIsAConflictThatShowsItAndChangesNothing) {
    Player p = NewPlayer();
    Put(p, 0, 4);
    Put(p, 1, 5); // the second machine moved it on to version 2
    // The stored version is 2, so 0 and 1 are behind it and 3 is ahead. All three must fail,
    // because the base has to match exactly. Each refusal leaves version 2 in place for the next
    // round.
    for (const std::int64_t stale : {0, 1, 3}) {
        int status = 0;
        const nlohmann::json refused = Put(p, stale, 9, &status);
        EXPECT_EQ(status, 409) << "base " << stale;
        EXPECT_EQ(refused["error"], "conflict");
        EXPECT_EQ(refused["current"]["version"], 2);
        EXPECT_EQ(SaveRecordCodec::Decode(FromBase64(refused["current"]["data"].get<std::string>())).saveAge, 5);
    }
    EXPECT_EQ(Get(p)["version"], 2);
    EXPECT_EQ(SaveRecordCodec::Decode(FromBase64(Get(p)["data"].get<std::string>())).saveAge, 5);
}

TEST_F(ServerSavedGames, OfWritersRacingOverOneVersionExactlyOneWins) {
    Player p = NewPlayer();
    Put(p, 0, 1);
    constexpr int WRITERS = 8;
    // The writer threads increment these at the same time, so they are atomic. Each thread adds to
    // exactly one of them.
    std::atomic<int> won{0}, conflicts{0};
    std::vector<std::thread> threads;
    // The thread takes its own copy of i, since the loop goes on changing it.
    for (int i = 0; i < WRITERS; ++i)
        threads.emplace_back([&, i] {
            // Each writer has its own client, so the requests can overlap without sharing the
            // fixture's one.
            HttpClient c(Server().Port());
            const auto a = c.Call("PUT", "/v1/savedgames/PlayerData",
                                  nlohmann::json{{"baseVersion", 1}, {"data", SaveRecordBase64(100 + i)},
                                                 {"description", "d"}, {"totalTimePlayedMs", 0}},
                                  p.token);
            (a.status == 200 ? won : conflicts)++;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(conflicts.load(), WRITERS - 1);
    // All eight writers named version 1, so a single accepted write leaves version 2.
    EXPECT_EQ(Get(p)["version"], 2);
}

TEST_F(ServerSavedGames, ASavedGameTheGamesDecoderRefusesIsNotStored) {
    Player p = NewPlayer();
    Put(p, 0, 4);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    // Text that isn't valid base64 is a bad request (400), while valid base64 that doesn't decode
    // to a record is an invalid save (422). The empty string belongs to the second group: it is
    // valid base64 for zero bytes.
    struct Case {
        const char* what;
        std::string data;
        int status;
        const char* code;
    } cases[] = {
        {"cut short", BrokenSaveRecordBase64(), 422, "invalid_save"},
        {"not a record at all", ToBase64(text), 422, "invalid_save"},
        {"empty", "", 422, "invalid_save"},
        {"not base64", "@@@@", 400, "bad_request"},
        {"base64 with spaces", "AAAA AAAA", 400, "bad_request"},
    };
    for (const Case& c : cases) {
        // Base version 1 is the current one in every case, so a refusal comes from the data and
        // not from a version conflict.
        const auto a = Client().Call("PUT", "/v1/savedgames/PlayerData",
                                     nlohmann::json{{"baseVersion", 1}, {"data", c.data}, {"description", "x"},
                                                    {"totalTimePlayedMs", 0}},
                                     p.token);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_EQ(a.json["error"], c.code) << c.what;
    }
    EXPECT_EQ(Get(p)["version"], 1);
    EXPECT_EQ(SaveRecordCodec::Decode(FromBase64(Get(p)["data"].get<std::string>())).saveAge, 4);
}

TEST_F(ServerSavedGames, APlayerNeitherReadsNorOverwritesAnothersSavedGame) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    Put(ann, 0, 7);
    // Bob's saved game of the same name is his own, empty one.
    EXPECT_EQ(Get(bob)["version"], 0);
    EXPECT_EQ(Get(bob)["data"], "");
    // Writing it (even naming Ann's version) touches only his.
    int status = 0;
    // Ann's game is at version 1 but Bob's is at 0, so base 1 is a conflict for him and base 0 is
    // accepted.
    Put(bob, 1, 2, &status);
    EXPECT_EQ(status, 409);
    Put(bob, 0, 2, &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(SaveRecordCodec::Decode(FromBase64(Get(ann)["data"].get<std::string>())).saveAge, 7);
    EXPECT_EQ(Get(ann)["version"], 1);
}

TEST_F(ServerSavedGames, NamesAreKeptApart) {
    Player p = NewPlayer();
    const auto put = Client().Call("PUT", "/v1/savedgames/Other.save-2",
                                   nlohmann::json{{"baseVersion", 0}, {"data", SaveRecordBase64(3)}, {"description", ""},
                                                  {"totalTimePlayedMs", 0}},
                                   p.token);
    EXPECT_EQ(put.status, 200) << put.body;
    // Get reads PlayerData, which must still be unsaved after the write under the other name.
    EXPECT_EQ(Get(p)["version"], 0);
    EXPECT_EQ(Client().Call("GET", "/v1/savedgames/Other.save-2", std::string(), p.token).json["version"], 1);
}
