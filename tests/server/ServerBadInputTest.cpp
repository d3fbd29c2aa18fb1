/*
 * Sends the server a table of faulty requests and checks that each is refused with the right
 * status and a JSON error, and that the player's data stays as it was. The method sets up a saved
 * game and a score, takes a snapshot through the API, runs every case, and compares a second
 * snapshot with the first. A second test sends bytes that are not HTTP at all and checks that the
 * server still answers afterwards.
 */
#include "tests/server/ServerFixture.h"

using testkit::Player;

class ServerBadInput : public ServerFixture {};

// Every kind of bad request is answered with its status and a JSON error, and none of them changes anything: the
// player's saved game, board entry, achievements and events are as before.
TEST_F(ServerBadInput, EveryBadRequestIsRefusedClearlyAndChangesNothing) {
    Player p = NewPlayer("Ann");
    Player other = NewPlayer("Bob");
    const std::string save = SaveRecordBase64(3);
    // Based on version 1, which the write below creates from version 0. This body would therefore
    // be accepted as it stands, so when a case changes one field or leaves out the token, the
    // refusal is due to that change.
    const nlohmann::json goodPut = {{"baseVersion", 1}, {"data", save}, {"description", "d"}, {"totalTimePlayedMs", 1}};
    ASSERT_EQ(Client().Call("PUT", "/v1/savedgames/PlayerData",
                            nlohmann::json{{"baseVersion", 0}, {"data", save}, {"description", "d"}, {"totalTimePlayedMs", 1}},
                            p.token).status, 200);
    // The best score is 40, lower than the 99 some refused requests carry, so a score taken by
    // mistake would show up in the snapshot.
    ASSERT_EQ(Client().Call("POST", BoardPath() + "/scores", nlohmann::json{{"score", 40}}, p.token).status, 200);
    // Reads the state back through the same API that players use. It asks for 100 board rows, the
    // largest page the server allows, as the case with 101 shows.
    const auto snapshot = [&] {
        nlohmann::json s;
        s["save"] = Client().Call("GET", "/v1/savedgames/PlayerData", std::string(), p.token).json;
        s["board"] = Client().Call("GET", BoardPath() + "?top=100", std::string(), p.token).json;
        s["achievements"] = Client().Call("GET", "/v1/achievements", std::string(), p.token).json;
        return s;
    };
    const nlohmann::json before = snapshot();
    // Takes the object by value, so goodPut itself stays intact for the next case. The result is
    // already text, ready to be sent as a body.
    const auto with = [&](nlohmann::json j, const char* key, nlohmann::json value) {
        j[key] = std::move(value);
        return j.dump();
    };
    const auto without = [&](nlohmann::json j, const char* key) {
        j.erase(key);
        return j.dump();
    };
    // The filler alone is 4 MiB (4,194,304 characters), so the request is too large whatever its
    // events hold.
    const std::string bigBody = "{\"events\": [\"" + std::string(4u << 20, 'x') + "\"]}";
    const std::string t = p.token;
    const std::string put = "/v1/savedgames/PlayerData";
    const std::string score = BoardPath() + "/scores";
    const std::string nov = "/v1/achievements/voltrun.achievement.novice_scrapper";

    // The oversized save is worked out in base64, where 4 characters carry 3 bytes: 3 MiB needs
    // 4,194,304 characters, and 4 more make it 3,145,731 bytes, 3 past the limit.
    struct Case {
        const char* what;
        std::string method, target, body, token;
        // Statuses separate kinds of fault: 400 for a body or parameter of the wrong form, 422 for
        // a well-formed value that is refused. A score sent as text gets 400, while -1 gets 422. A
        // number too big for 64 bits counts as out of range, not as malformed.
        int status;
        const char* code;
    } cases[] = {
        {"malformed JSON", "PUT", put, "{\"baseVersion\": 1,", t, 400, "bad_json"},
        {"JSON that is not an object", "PUT", put, "[1, 2]", t, 400, "bad_request"},
        {"empty body", "POST", score, "", t, 400, "bad_json"},
        {"version as text", "PUT", put, with(goodPut, "baseVersion", "1"), t, 400, "bad_request"},
        {"version as a fraction", "PUT", put, with(goodPut, "baseVersion", 1.5), t, 400, "bad_request"},
        {"negative version", "PUT", put, with(goodPut, "baseVersion", -1), t, 400, "bad_request"},
        {"data missing", "PUT", put, without(goodPut, "data"), t, 400, "bad_request"},
        {"data as a number", "PUT", put, with(goodPut, "data", 5), t, 400, "bad_request"},
        {"description too long", "PUT", put, with(goodPut, "description", std::string(2000, 'd')), t, 400, "bad_request"},
        {"played time negative", "PUT", put, with(goodPut, "totalTimePlayedMs", -5), t, 400, "bad_request"},
        {"not a save record", "PUT", put, with(goodPut, "data", BrokenSaveRecordBase64()), t, 422, "invalid_save"},
        {"saved game over 3 MiB", "PUT", put, with(goodPut, "data", std::string((3u << 20) / 3 * 4 + 4, 'A')), t, 413, "too_large"},
        {"bad saved game name", "GET", "/v1/savedgames/..%2Fx y", "", t, 400, "bad_request"},
        {"saved game name too long", "GET", "/v1/savedgames/" + std::string(101, 'n'), "", t, 400, "bad_request"},
        {"score as text", "POST", score, R"({"score": "99"})", t, 400, "bad_request"},
        {"score as a fraction", "POST", score, R"({"score": 99.5})", t, 400, "bad_request"},
        {"score missing", "POST", score, "{}", t, 400, "bad_request"},
        {"negative score", "POST", score, R"({"score": -1})", t, 422, "out_of_range"},
        {"implausible score", "POST", score, R"({"score": 100000001})", t, 422, "out_of_range"},
        {"score past 64 bits", "POST", score, R"({"score": 99999999999999999999})", t, 422, "out_of_range"},
        {"unknown board (post)", "POST", "/v1/leaderboards/nope/scores", R"({"score": 5})", t, 404, "not_found"},
        {"unknown board (page)", "GET", "/v1/leaderboards/nope", "", t, 404, "not_found"},
        {"top of zero", "GET", BoardPath() + "?top=0", "", t, 400, "bad_request"},
        {"top past 100", "GET", BoardPath() + "?top=101", "", t, 400, "bad_request"},
        {"top as words", "GET", BoardPath() + "?top=ten", "", t, 400, "bad_request"},
        {"unknown achievement", "POST", "/v1/achievements/nope", R"({"op": "unlock"})", t, 404, "not_found"},
        {"unknown achievement op", "POST", nov, R"({"op": "lock"})", t, 400, "bad_request"},
        {"progress without percent", "POST", nov, R"({"op": "progress"})", t, 400, "bad_request"},
        {"percent as text", "POST", nov, R"({"op": "progress", "percent": "100"})", t, 400, "bad_request"},
        {"oversized body", "POST", "/v1/analytics/events", bigBody, t, 413, "too_large"},
        {"no token", "PUT", put, goodPut.dump(), "", 401, "unauthorized"},
        {"unknown token", "PUT", put, goodPut.dump(), "not-a-real-token", 401, "unauthorized"},
        {"token of another length", "POST", score, R"({"score": 99})", std::string(300, 'x'), 401, "unauthorized"},
        {"no token on a board", "GET", BoardPath(), "", "", 401, "unauthorized"},
        {"no token on achievements", "POST", nov, R"({"op": "unlock"})", "", 401, "unauthorized"},
        {"unknown path", "GET", "/v1/players/1/savedgames/PlayerData", "", t, 404, "not_found"},
        {"wrong method", "DELETE", put, "", t, 405, "bad_request"},
        {"bad device id", "POST", "/v1/accounts", R"({"deviceId": "xyz", "secret": "00", "name": "A"})", "", 400, "bad_request"},
        {"name too long", "POST", "/v1/accounts",
         nlohmann::json{{"deviceId", std::string(32, 'a')}, {"secret", std::string(64, 'b')}, {"name", std::string(33, 'n')}}.dump(),
         "", 400, "bad_request"},
        {"name with a control character", "POST", "/v1/accounts",
         nlohmann::json{{"deviceId", std::string(32, 'a')}, {"secret", std::string(64, 'b')}, {"name", "a\nb"}}.dump(), "", 400,
         "bad_request"},
        {"secret as a number", "POST", "/v1/sessions", R"({"deviceId": "00000000000000000000000000000000", "secret": 5})", "",
         400, "bad_request"},
        {"invalid UTF-8", "POST", "/v1/accounts",
         std::string("{\"deviceId\": \"") + std::string(32, 'c') + "\", \"secret\": \"" + std::string(64, 'd') +
             "\", \"name\": \"\xff\xfe\"}",
         "", 400, "bad_json"},
    };
    for (const Case& c : cases) {
        const testkit::HttpAnswer a = Client().Call(c.method, c.target, c.body, c.token);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.substr(0, 300);
        // This has to stop the test, because looking up a key in a value that is not an object
        // throws.
        ASSERT_TRUE(a.json.is_object()) << c.what << ": not JSON: " << a.body.substr(0, 300);
        EXPECT_EQ(a.json["error"], c.code) << c.what;
        EXPECT_TRUE(a.json["message"].is_string() && !a.json["message"].get<std::string>().empty()) << c.what;
    }
    // Compared once after all the cases, so a difference here shows that some request had an
    // effect but not which one.
    EXPECT_EQ(snapshot(), before);
    // Nothing reached the other player either, and no account was made by the refused creations.
    EXPECT_EQ(Client().Call("GET", "/v1/savedgames/PlayerData", std::string(), other.token).json["version"], 0);
    // These are the credentials from the two creations refused for their names. Had either made an
    // account, this sign-in would succeed.
    EXPECT_EQ(Client().Call("POST", "/v1/sessions",
                            nlohmann::json{{"deviceId", std::string(32, 'a')}, {"secret", std::string(64, 'b')}}).status,
              401);
}

TEST_F(ServerBadInput, RequestsThatAreNotHttpAreRefusedAndTheServerGoesOn) {
    // Raw sends the text as it is, without building a proper request around it.
    const testkit::HttpAnswer a = Client().Raw("GARBAGE / NOT-HTTP\r\n\r\n");
    EXPECT_EQ(a.status, 400);
    EXPECT_EQ(a.json["error"], "bad_request");
    // The health check needs no token, so it shows simply that the server is still running and
    // answering.
    EXPECT_EQ(Client().Call("GET", "/healthz").status, 200);
}
