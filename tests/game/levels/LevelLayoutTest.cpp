/*
 * Feeds level layouts as JSON text to the reader and checks what it accepts and how it words a
 * refusal. Small helpers assemble a correct layout from parts, so that a bad case differs from it
 * in one spot and the message can be traced to that spot. The last test reads the real layout
 * files instead and checks them against each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/levels/LevelLayout.h"
#include "engine/core/Paths.h"

namespace {

using content::LevelLayout;

// Writes the same entry under each played variant number. The result is a bare list of members
// without braces, so that a caller can add more before Layout() wraps it.
std::string Variants(const std::string& one) {
    std::string all;
    for (int v : LevelLayout::PLAYED_VARIANTS) {
        if (!all.empty()) all += ",";
        all += "\"" + std::to_string(v) + "\":" + one;
    }
    return all;
}

// A correct entry: its position is inside the arena and clear of the obstacle, which covers x 3 to
// 5 and z -5 to -3.
const std::string SPAWNER =
    R"({"silverTimeSeconds":30,"spawners":[{"zombieType":"Creeper","numZombies":2,"position":[5,0,5]}]})";

std::string Layout(const std::string& variants, const std::string& survival = "") {
    std::string text = R"({"arena":{"size":[20,20],"obstacles":[{"center":[4,-4],"size":[2,1,2]}]},"classic":{"variants":{)" +
                       variants + "}}";
    // The survival block is optional in a layout, so it is left out unless a test gives one.
    if (!survival.empty()) text += R"(,"survival":)" + survival;
    return text + "}";
}

TEST(LevelLayout, AGoodLayoutReadsEveryPlayedVariant) {
    const LevelLayout layout = LevelLayout::FromJson(
        Layout(Variants(SPAWNER), R"({"spawnData":[{"zombieType":"Chaser","spawnIncreaseInterval":2}],"spawnPointsA":[[8,0,8]]})"),
        "level_9.json");
    EXPECT_EQ(layout.variants.size(), 6u);
    EXPECT_EQ(layout.variants.at(5).spawners[0].numZombies, 2);
    // Fatal on failure, because the optional is dereferenced in the next check.
    ASSERT_TRUE(layout.survival);
    EXPECT_EQ(layout.survival->spawnData[0].zombieType, ZombieType::Chaser);
}

TEST(LevelLayout, BadEntriesAreRefusedWithTheFileAndTheEntryNamed) {
    struct Case {
        std::string text;
        // Only a part of the expected message, so a case can check the file and entry named, the
        // reason, or both.
        const char* says;
    };
    const std::string goblin =
        R"({"silverTimeSeconds":30,"spawners":[{"zombieType":"Goblin","numZombies":1,"position":[5,0,5]}]})";
    const std::string outside =
        R"({"silverTimeSeconds":30,"spawners":[{"zombieType":"Creeper","numZombies":1,"position":[25,0,5]}]})";
    // Placed at the obstacle's centre, well inside the arena, so only the obstacle can be the
    // reason for refusal.
    const std::string inBlock =
        R"({"silverTimeSeconds":30,"spawners":[{"zombieType":"Creeper","numZombies":1,"position":[4,0,-4]}]})";
    std::string missing = Variants(SPAWNER);
    // Cuts out the key, its entry and the comma after it, hence the extra 1. This needs another
    // variant to follow 6, or the text left behind would not be valid JSON.
    missing.erase(missing.find("\"6\":"), std::string("\"6\":").size() + SPAWNER.size() + 1);
    // Stops right before the interval's value, so each case supplies the number and the rest: 0
    // for an interval out of range, or 2 with spawn points of group A, which do not serve a
    // Shooter.
    const std::string survivalBase = R"({"spawnData":[{"zombieType":"Shooter","spawnIncreaseInterval":)";
    // The first case puts variant 6 back and then repeats key 0 with the unknown type. The
    // expected message names variant 0, so the later of the two entries is the one that counts.
    for (const Case& c : {
             Case{Layout(missing + ",\"6\":" + SPAWNER + ",\"0\":" + goblin),
                  "level_9.json classic variant 0 spawner 0: unknown enemy type \"Goblin\""},
             Case{Layout(Variants(outside)), "spawner 0: its position lies outside the arena or inside an obstacle"},
             Case{Layout(Variants(inBlock)), "outside the arena or inside an obstacle"},
             Case{Layout(missing), "level_9.json classic: variant 6 is missing"},
             Case{Layout(Variants(SPAWNER), survivalBase + R"(0}],"spawnPointsC":[[8,0,8]]})"),
                  "level_9.json survival spawnData 0 spawnIncreaseInterval: is out of range"},
             Case{Layout(Variants(SPAWNER), survivalBase + R"(2}],"spawnPointsA":[[8,0,8]]})"),
                  "level_9.json survival: an enemy type is sent without spawn points for its group"},
             Case{Layout(Variants(SPAWNER), survivalBase + R"(2}],"spawnPointsC":[[8,0,8]],"refillHealthWave":0})"),
                  "level_9.json survival refillHealthWave: is out of range"},
             Case{"{not json", "level_9.json"},
         }) {
        try {
            LevelLayout::FromJson(c.text, "level_9.json");
            // Reached only if nothing was thrown. It records the failure and goes on, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(LevelLayout, TheShippedLayoutsAllLoad) {
    const std::filesystem::path data = engine::Paths::GameDataDir();
    for (int level = 0; level < 6; ++level) {
        const LevelLayout layout = LevelLayout::FromFile(LevelLayout::FileOf(data, level));
        // Only levels 0 to 3 have a survival part.
        EXPECT_EQ(layout.survival.has_value(), level < 4) << level;
        // Later levels ask for more: never fewer enemies in the last variant than in the first.
        auto count = [&](int v) {
            int n = 0;
            // Adds up the enemies asked for, not the spawners, since one spawner can place
            // several.
            for (const auto& s : layout.variants.at(v).spawners) n += s.numZombies;
            return n;
        };
        EXPECT_GE(count(8), count(0)) << level;
    }
}

} // namespace
