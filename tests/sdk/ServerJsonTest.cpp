/*
 * Checks the text that passes between the game and its server: what ServerJson writes, what it
 * accepts back, and the Base64 and HttpClient helpers that shape data, addresses and path
 * segments. The parsers answer with an optional, so a test asserts that it holds a value before
 * reading through it, and an answer with one bad part yields nothing rather than a partial result.
 * Refused answers sit in tables of named bodies that run through parameterised suites, one test
 * per body, while good answers are checked field by field.
 */
#include <string>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "sdk/Base64.h"
#include "sdk/HttpClient.h"
#include "sdk/ServerJson.h"
#include "tests/sdk/SdkFixture.h"

using sdk::ServerJson;

namespace {

// The cast wraps i at 256, so the values 0 to 255 repeat three times. As 256 leaves 1 when divided
// by 3, each value lands once in each position of a three-byte Base64 group. The extra byte makes
// 769, one more than 256 whole groups, so the encoded text must end in padding.
std::vector<std::uint8_t> EveryByte() {
    std::vector<std::uint8_t> bytes(256 * 3 + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// One refused answer; sdktest::CaseName makes the name part of the test's name, so within a suite
// it must be unique and hold only characters that GoogleTest allows there.
struct BadAnswer {
    const char* name;
    const char* body;
};

} // namespace

TEST(ServerJson, SavedGameBytesSurviveTheTripThroughBase64) {
    const std::vector<std::uint8_t> bytes = EveryByte();
    const std::string put = ServerJson::SavedGameWrite(7, bytes, "Saved at: 2027-01-02 03:04:05", 1234);
    const auto doc = nlohmann::json::parse(put);
    EXPECT_EQ(doc["baseVersion"], 7);
    EXPECT_EQ(doc["description"], "Saved at: 2027-01-02 03:04:05");
    EXPECT_EQ(doc["totalTimePlayedMs"], 1234);

    // The written data goes back in exactly as it was encoded, so a change to either the encoder
    // or the parser shows up as a difference in bytes. Base64 text has no quotes or backslashes
    // and can be spliced into JSON without escaping.
    const std::string answer = R"({"name":"PlayerData","version":8,"data":")" + doc["data"].get<std::string>() +
                               R"(","description":"d","lastModifiedMs":99,"totalTimePlayedMs":1234})";
    const auto game = ServerJson::ParseSavedGame(answer, "PlayerData");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->version, 8);
    EXPECT_EQ(game->data, bytes);
    EXPECT_EQ(game->metadata.filename, "PlayerData");
    EXPECT_EQ(game->metadata.length, bytes.size());
    EXPECT_EQ(game->metadata.lastModifiedMs, 99);

    // Version 0 with no data is a valid answer, not a refused one: the caller gets a game whose
    // data is empty.
    const auto never = ServerJson::ParseSavedGame(
        R"({"name":"PlayerData","version":0,"data":"","description":"","lastModifiedMs":0,"totalTimePlayedMs":0})",
        "PlayerData");
    ASSERT_TRUE(never);
    EXPECT_EQ(never->version, 0);
    EXPECT_TRUE(never->data.empty());
}

class BadSavedGame : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BadSavedGame, IsRefusedWhole) { EXPECT_FALSE(ServerJson::ParseSavedGame(GetParam().body, "PlayerData")); }

// The body for AnotherSave names a different save from the one asked for, so the parser has to
// compare names as well as shapes. "@@@@" has a valid length but characters outside the Base64
// alphabet, and "QUJD RA" has a space in it and is not a multiple of four long.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadSavedGame,
    ::testing::Values(
        BadAnswer{"NotJson", "<html>"}, BadAnswer{"Array", "[]"},
        BadAnswer{"AnotherSave", R"({"name":"Other","version":1,"data":"","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"NoVersion", R"({"name":"PlayerData","data":"","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"NegativeVersion",
                  R"({"name":"PlayerData","version":-1,"data":"","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"VersionAsText",
                  R"({"name":"PlayerData","version":"1","data":"","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"NotBase64",
                  R"({"name":"PlayerData","version":1,"data":"@@@@","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"Unpadded",
                  R"({"name":"PlayerData","version":1,"data":"QUJD RA","lastModifiedMs":0,"totalTimePlayedMs":0})"},
        BadAnswer{"DescriptionNumber", R"({"name":"PlayerData","version":1,"data":"","description":5,)"
                                       R"("lastModifiedMs":0,"totalTimePlayedMs":0})"}),
    sdktest::CaseName());

// The player's own entry is parsed apart from the listed ones, so it may have a rank that is not
// on the page: here 9, with ranks 1 and 2 listed. The total is likewise the server's count of 12,
// not the two entries received.
TEST(ServerJson, ABoardPageKeepsRanksAndThePlayersOwnEntry) {
    const auto page = ServerJson::ParseLeaderboard(R"({"boardId":"b","entries":[
        {"playerId":"2","name":"Ann","score":90,"rank":1,"timeMs":5},
        {"playerId":"1","name":"Bob","score":40,"rank":2,"timeMs":3}],
        "me":{"playerId":"7","name":"Me","score":10,"rank":9,"timeMs":8},"total":12})");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->valid);
    ASSERT_EQ(page->scores.size(), 2u);
    EXPECT_EQ(page->scores[1].playerName, "Bob");
    EXPECT_EQ(page->scores[1].rank, 2);
    ASSERT_TRUE(page->playerScore);
    EXPECT_EQ(page->playerScore->rank, 9);
    EXPECT_EQ(page->totalPlayers, 12);

    // A null "me" means that the player has no entry, and the page itself still parses.
    const auto none = ServerJson::ParseLeaderboard(R"({"boardId":"b","entries":[],"me":null,"total":0})");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->playerScore);
}

class BadBoard : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BadBoard, IsRefusedWhole) { EXPECT_FALSE(ServerJson::ParseLeaderboard(GetParam().body)); }

// Ranks start at 1, and they must be range-checked before they are narrowed: 4294967296 is 2 to
// the power 32, which would become 0 if cut to 32 bits. A missing entries array is refused,
// although an empty one is accepted above.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadBoard,
    ::testing::Values(
        BadAnswer{"NoEntries", R"({"boardId":"b"})"},
        BadAnswer{"EntryWithoutRank", R"({"boardId":"b","entries":[{"playerId":"1","name":"A","score":1,"timeMs":0}]})"},
        BadAnswer{"RankZero",
                  R"({"boardId":"b","entries":[{"playerId":"1","name":"A","score":1,"rank":0,"timeMs":0}]})"},
        BadAnswer{"RankPastInt", R"({"boardId":"b","entries":[{"playerId":"1","name":"A","score":1,)"
                                 R"("rank":4294967296,"timeMs":0}]})"},
        BadAnswer{"MeNotAnEntry", R"({"boardId":"b","entries":[],"me":{"playerId":"1"}})"},
        BadAnswer{"ScoreAsText",
                  R"({"boardId":"b","entries":[{"playerId":"1","name":"A","score":"1","rank":1,"timeMs":0}]})"}),
    sdktest::CaseName());

// The percentage comes from the steps, 3 of 4 giving 75, and the unlock time from lastUpdatedMs.
// One unknown state, "won", refuses the whole list.
TEST(ServerJson, AchievementsReadTheirStateAndBadStatesAreRefused) {
    const auto list = ServerJson::ParseAchievements(R"({"achievements":[
        {"id":"a","state":"unlocked","currentSteps":0,"totalSteps":0,"lastUpdatedMs":5},
        {"id":"b","state":"hidden","currentSteps":0,"totalSteps":0,"lastUpdatedMs":0},
        {"id":"c","state":"revealed","currentSteps":3,"totalSteps":4,"lastUpdatedMs":1}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[0].isUnlocked);
    EXPECT_EQ((*list)[0].unlockedMs, 5);
    EXPECT_FALSE((*list)[1].isRevealed);
    EXPECT_DOUBLE_EQ((*list)[2].percentCompleted, 75.0);
    EXPECT_FALSE(ServerJson::ParseAchievements(
        R"({"achievements":[{"id":"a","state":"won","currentSteps":0,"totalSteps":0,"lastUpdatedMs":5}]})"));
}

TEST(ServerJson, EventsKeepTheirParametersInOrderWithTheirTypes) {
    const sdk::AnalyticsParameter params[] = {{"Level_Index", "2"}, {"Zombies_Scrapped", 37}, {"ratio", 0.5}};
    // ordered_json keeps the keys in the order of the text, where plain nlohmann::json would sort
    // them, so the dump below shows the order that was written. It also shows the types: "2" stays
    // quoted while 37 and 0.5 are numbers.
    const auto doc = nlohmann::ordered_json::parse(ServerJson::Event("Survival_Completed_3", params, 1000));
    EXPECT_EQ(doc["name"], "Survival_Completed_3");
    EXPECT_EQ(doc["timeMs"], 1000);
    EXPECT_EQ(doc["params"].dump(), R"({"Level_Index":"2","Zombies_Scrapped":37,"ratio":0.5})");
}

// Both http and https pass, with a port, a path or a bracketed IPv6 host. Credentials, a query, a
// fragment, white space or a missing scheme are refused; a route added after a query or fragment
// would become part of it instead of the path.
TEST(HttpClient, OnlyAPlainHttpAddressIsAServicesAddress) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://127.0.0.1:8780", true},   {"https://games.example.org/voltrun", true},
        {"http://[::1]:8780/", true},      {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},     {"127.0.0.1:8780", false},
        {"http://user:pw@host", false},    {"http://host/?a=b", false},
        {"http://host/#frag", false},      {"http://host/a b", false},
        {"http://host\n/x", false},        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::HttpClient::ValidBaseUrl(c.url), c.ok) << c.url;
}

// An escaped slash keeps the id within one path segment, so the dots of "../accounts" can stay as
// they are. A bare ".." would mean the parent folder as a segment, and its dots are therefore
// escaped too.
TEST(HttpClient, AnIdCannotChangeTheRouteItIsPartOf) {
    EXPECT_EQ(sdk::HttpClient::Segment("voltrun.leaderboard.survival_level_1"), "voltrun.leaderboard.survival_level_1");
    EXPECT_EQ(sdk::HttpClient::Segment("../accounts"), "..%2Faccounts");
    EXPECT_EQ(sdk::HttpClient::Segment(".."), "%2E%2E");
    EXPECT_EQ(sdk::HttpClient::Segment("a?b#c d"), "a%3Fb%23c%20d");
}

// The limit counts decoded bytes, not characters: the 769 bytes pass with a limit of 769 and fail
// with 768. The refused texts lack their padding, contain a space, or carry on after the padding.
TEST(Base64, DecodesOnlyWellFormedTextWithinItsLimit) {
    const std::vector<std::uint8_t> bytes = EveryByte();
    const std::string text = sdk::Base64::Encode(bytes);
    EXPECT_EQ(sdk::Base64::Decode(text, bytes.size()), bytes);
    EXPECT_FALSE(sdk::Base64::Decode(text, bytes.size() - 1));
    EXPECT_EQ(sdk::Base64::Encode(std::vector<std::uint8_t>{'a', 'b'}), "YWI=");
    EXPECT_EQ(sdk::Base64::Encode(std::vector<std::uint8_t>{}), "");
    EXPECT_EQ(sdk::Base64::Decode("", 0), std::vector<std::uint8_t>{});
    EXPECT_FALSE(sdk::Base64::Decode("YWI", 10));
    EXPECT_FALSE(sdk::Base64::Decode("YW I=", 10));
    EXPECT_FALSE(sdk::Base64::Decode("YWI=YWI=extra", 10));
}

// Other characters become an underscore and two hex digits, so a space turns into _20. An
// underscore in the name cannot simply stay, or "a_20b" and "a b" would share one save. The length
// limit applies after escaping: 34 spaces grow to 102 characters and are refused, while 100 plain
// letters fit.
TEST(ServerJson, EverySavedGameNameHasItsOwnNameOnTheServer) {
    EXPECT_EQ(ServerJson::SavedGameWireName("Voltrun Save"), "Voltrun_20Save");
    EXPECT_EQ(ServerJson::SavedGameWireName("PlayerData.v2-b"), "PlayerData.v2-b");
    EXPECT_NE(ServerJson::SavedGameWireName("a_20b"), ServerJson::SavedGameWireName("a b"));
    EXPECT_EQ(ServerJson::SavedGameWireName("../x"), ".._2Fx");
    EXPECT_EQ(ServerJson::SavedGameWireName(""), "");
    EXPECT_EQ(ServerJson::SavedGameWireName(std::string(34, ' ')), "") << "102 characters on the server";
    EXPECT_EQ(ServerJson::SavedGameWireName(std::string(100, 'a')), std::string(100, 'a'));
}
