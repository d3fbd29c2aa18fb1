/*
 * Tests the achievement rules over HTTP: what unlock, progress, reveal and increment do to a
 * player's state, and that the state belongs to that player alone. Change posts one operation and
 * returns the answer, and Listed fetches the list again, so a test can compare what an operation
 * reported with what was stored.
 */
#include "tests/server/ServerFixture.h"

using testkit::Player;

class ServerAchievements : public ServerFixture {
  protected:
    static constexpr const char* NOVICE = "voltrun.achievement.novice_scrapper";
    testkit::HttpAnswer Change(const Player& p, const nlohmann::json& body, const std::string& id = NOVICE) {
        return Client().Call("POST", "/v1/achievements/" + id, body, p.token);
    }
    // Asks the server afresh on each call. An id that is not in the list gives a null value, which
    // a test can check with is_null.
    nlohmann::json Listed(const Player& p, const std::string& id = NOVICE) {
        const testkit::HttpAnswer answer = Client().Call("GET", "/v1/achievements", std::string(), p.token);
        for (const nlohmann::json& a : answer.json["achievements"])
            if (a["id"] == id) return a;
        return nullptr;
    }
};

TEST_F(ServerAchievements, UnlockingIsOnceAndForGood) {
    Player p = NewPlayer();
    const auto first = Change(p, {{"op", "unlock"}});
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["newlyUnlocked"], true);
    EXPECT_EQ(first.json["state"], "unlocked");
    const long long unlockedAt = Listed(p)["lastUpdatedMs"];
    EXPECT_GT(unlockedAt, 0);
    // Once unlocked, no operation here may move the state back, not even progress of 0. Each still
    // answers 200, but newlyUnlocked is true just the first time.
    for (const nlohmann::json& again : {nlohmann::json{{"op", "unlock"}}, nlohmann::json{{"op", "progress"}, {"percent", 100}},
                                        nlohmann::json{{"op", "reveal"}}, nlohmann::json{{"op", "progress"}, {"percent", 0}}}) {
        const auto a = Change(p, again);
        EXPECT_EQ(a.status, 200) << again.dump();
        EXPECT_EQ(a.json["newlyUnlocked"], false) << again.dump();
        EXPECT_EQ(a.json["state"], "unlocked") << again.dump();
    }
    // The repeats must leave the time of the original unlock as it was.
    EXPECT_EQ(Listed(p)["lastUpdatedMs"], unlockedAt);
}

TEST_F(ServerAchievements, ProgressUnlocksAtAHundredAndOnlyRevealsBelow) {
    Player p = NewPlayer();
    EXPECT_EQ(Listed(p)["state"], "revealed");
    EXPECT_EQ(Listed(p)["lastUpdatedMs"], 0);
    // 99.5 must not be rounded up to an unlock.
    auto a = Change(p, {{"op", "progress"}, {"percent", 99.5}});
    EXPECT_EQ(a.json["state"], "revealed");
    EXPECT_EQ(a.json["newlyUnlocked"], false);
    a = Change(p, {{"op", "progress"}, {"percent", 100}});
    EXPECT_EQ(a.json["state"], "unlocked");
    EXPECT_EQ(a.json["newlyUnlocked"], true);
    // A standard achievement has no steps to add.
    const auto inc = Change(p, {{"op", "increment"}, {"steps", 1}}, "voltrun.achievement.master_scrapper");
    EXPECT_EQ(inc.status, 400);
    EXPECT_EQ(Listed(p, "voltrun.achievement.master_scrapper")["state"], "revealed");
}

TEST_F(ServerAchievements, EveryAchievementOfTheGameIsListed) {
    Player p = NewPlayer();
    const nlohmann::json list = Client().Call("GET", "/v1/achievements", std::string(), p.token).json["achievements"];
    // The count is fixed, so it has to change along with the game's set of achievements.
    EXPECT_EQ(list.size(), 7u);
    EXPECT_FALSE(Listed(p, "voltrun.achievement.welcome_to_voltrun").is_null());
}

TEST_F(ServerAchievements, APlayersUnlockIsTheirsAlone) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    Change(ann, {{"op", "unlock"}});
    EXPECT_EQ(Listed(bob)["state"], "revealed");
    // Ann unlocked it first, yet for Bob it is still newly unlocked.
    EXPECT_EQ(Change(bob, {{"op", "unlock"}}).json["newlyUnlocked"], true);
    EXPECT_EQ(Listed(ann)["state"], "unlocked");
}
