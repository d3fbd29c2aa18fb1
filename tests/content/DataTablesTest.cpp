/*
 * Checks that the shipped data tables load and agree with one another, and that bad JSON is
 * refused with a message giving the reason. The shipped set goes through GameTables::Load in one
 * go; the bad tables are written inline and handed to single loaders. Those loaders report by
 * throwing std::runtime_error, which ErrorOf turns into text, and the tests look for a fragment of
 * it, so the wording around that fragment may change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/AudioTable.h"
#include "content/GameSettings.h"
#include "content/GameTables.h"
#include "content/LevelTables.h"
#include "content/SkinTable.h"
#include "content/StartupSettings.h"
#include "engine/core/Paths.h"

using namespace content;

TEST(DataTables, TheShippedTablesLoadAndAgree) {
    const GameTables t = GameTables::Load(engine::Paths::GameDataDir());
    ASSERT_EQ(t.game.levelData.size(), 6u);
    for (std::size_t i = 0; i < t.game.levelData.size(); ++i)
        EXPECT_EQ(t.game.levelData[i].levelIndex, static_cast<int>(i));
    // The menu's scene index stands in two tables, so a change to the scene order has to reach
    // both.
    EXPECT_EQ(t.game.mainMenuSceneIndex, 1);
    EXPECT_EQ(t.startup.mainMenuIndex, 1);
    EXPECT_EQ(t.startup.loadingSources, (std::vector<std::string>{"Game Manager", "Audio Manager", "Player Data",
                                                                  "Firebase", "Google", "Facebook"}));
    // Skins and their unlock prices are counted separately; a new skin needs a new price to keep
    // the two equal.
    EXPECT_EQ(t.skins.skins.size(), 7u);
    EXPECT_EQ(t.progress.skinUnlockPrices.size(), 7u);
    EXPECT_EQ(t.audio.music.size(), 6u);
    EXPECT_EQ(t.audio.playerSounds.size(), 8u);
    EXPECT_EQ(t.audio.zombieSounds.size(), 4u);
    for (const AudioTable::Sound& s : t.audio.zombieSounds) EXPECT_GT(s.interval, 0.0f) << s.name;
}

namespace {
// Runs read and returns the message of the runtime_error it throws. When it throws nothing, no
// reason comes back and the caller's search fails; an exception of another type passes through and
// fails the test.
template <class F> std::string ErrorOf(F&& read) {
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(DataTables, BadTablesAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string error;
        std::string expected;
    };
    // The loaders run while this array is being filled, so the loop below just compares texts.
    const Case cases[] = {
        {"malformed json", ErrorOf([] { GameSettings::FromJson("{ levelData: "); }), "game settings"},
        {"rows out of place",
         ErrorOf([] { GameSettings::FromJson(R"({"levelData":[{"levelIndex":0},{"levelIndex":2}]})"); }),
         "levelData row 1 has levelIndex 2"},
        {"a scene index of the wrong type",
         ErrorOf([] { GameSettings::FromJson(R"({"levelData":[{"levelIndex":0,"classicLevelSceneIndex":"two"}]})"); }),
         "game settings"},
        {"no loading sources", ErrorOf([] { StartupSettings::FromJson(R"({"loadingSources":[]})"); }),
         "loadingSources is empty"},
        {"an unknown enemy type", ErrorOf([] {
             // The amounts are all 1, within the limits the next cases report, which leaves the
             // type's name as the thing refused.
             LevelTables::FromJson(R"({"levelManager":{},"pools":{"zombies":[{"zombieType":"Ghost","poolAmount":1,
                 "additionalPoolAmount":1}],"blood":{"maxAmount":1,"minPoolAmount":1,"lifeTime":1}}})");
         }),
         "unknown enemy type \"Ghost\""},
        {"an enemy pool that would fill the memory", ErrorOf([] {
             LevelTables::FromJson(R"({"levelManager":{},"pools":{"zombies":[{"zombieType":"Creeper",
                 "poolAmount":1000000000,"additionalPoolAmount":1}],"blood":{"maxAmount":1,"minPoolAmount":1,
                 "lifeTime":1}}})");
         }),
         "pools.zombies[0].poolAmount is 1000000000, outside [1, 1000]"},
        {"a blood pool that would fill the memory", ErrorOf([] {
             LevelTables::FromJson(R"({"levelManager":{},"pools":{"zombies":[],"blood":{"maxAmount":99999999,
                 "minPoolAmount":1,"lifeTime":1}}})");
         }),
         "pools.blood.maxAmount is 99999999, outside [1, 1000]"},
        {"an enemy cap past any pool", ErrorOf([] {
             // A cap of 0 is allowed, whereas the pool amounts start at 1; the upper limit is 1000
             // for both.
             LevelTables::FromJson(R"({"levelManager":{"maxSpawnableEnemies":5000000},"pools":{"zombies":[],
                 "blood":{"maxAmount":1,"minPoolAmount":1,"lifeTime":1}}})");
         }),
         "levelManager.maxSpawnableEnemies is 5000000, outside [0, 1000]"},
        {"skins out of order",
         ErrorOf([] { SkinTable::FromJson(R"({"skins":[{"textureId":"Blue","base":[0,0,1]}]})"); }),
         "expected 7 skins"},
        {"a missing file", ErrorOf([] { AudioTable::FromFile("/nonexistent/audio.json"); }),
         "cannot read data file /nonexistent/audio.json"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.what << ": " << c.error;
    }
}

TEST(DataTables, SoundRowsMustFollowTheSoundTypes) {
    const std::string note = R"({"wave":"sine","frequency":440,"duration":0.1})";
    // Builds one row: sound("Jump") gives an object with the name Jump and the sine note above as
    // its single note.
    auto sound = [&](const char* name) { return std::string(R"({"name":")") + name + R"(","notes":[)" + note + "]}"; };
    std::string players;
    // The last two names are swapped. Rows count from 0 and the first six are in order, so the
    // error names row 6, where Jump stands in place of Mech_Transformation.
    for (const char* n : {"Blaster_Shot", "Grenade_Shot", "Sword_Sheathe", "Melee_Hit", "Rocket_Hit", "Missile_Hit",
                          "Jump", "Mech_Transformation"})
        players += (players.empty() ? "" : ",") + sound(n);
    std::string zombies =
        sound("Bullet_Hit") + "," + sound("Grenade_Hit") + "," + sound("Sword_Hit") + "," + sound("Death");
    const std::string text = R"({"music":[],"playerSounds":[)" + players + R"(],"zombieSounds":[)" + zombies + "]}";
    const std::string error = ErrorOf([&] { AudioTable::FromJson(text); });
    EXPECT_NE(error.find("playerSounds row 6 must be Mech_Transformation"), std::string::npos) << error;
}

TEST(DataTables, TunesAreCheckedNoteByNote) {
    // Stops inside the open melody string: each case adds the steps, the closing quote, any
    // further keys and the closing brace.
    const std::string base = R"({"name":"T","bpm":120,"root":45,"chords":[0],"melody":")";
    struct Case {
        std::string tune;
        std::string expected;
    };
    // One chord calls for eight steps. The second case has seven, 0 to 6; the others have eight,
    // so they fail for their lead, their x or their scale instead.
    const Case cases[] = {
        {base + R"(0 1 2 3 4 5 6 7","lead":"kazoo"})", "unknown waveform \"kazoo\""},
        {base + R"(0 1 2 3 4 5 6"})", "eight steps per chord"},
        {base + R"(0 1 2 x 4 5 6 7"})", "bad melody step \"x\""},
        {base + R"(0 1 2 3 4 5 6 7","scale":"blues"})", "unknown scale \"blues\""},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"music":[{"classic":)" + c.tune + R"(}],"playerSounds":[],"zombieSounds":[]})";
        const std::string error = ErrorOf([&] { AudioTable::FromJson(text); });
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
