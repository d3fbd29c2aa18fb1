/*
 * Checks how a spawner turns a wave number into enemies and spawn points, by calling it directly
 * rather than through a running level. An entry asks for the wave number divided by its interval,
 * and the request is then cut by the level's enemy cap and, for shooters, by the free points of
 * group C. Make has to come first: it creates the level that holds the cap, fills both point
 * groups and initializes the spawner.
 */
#include <gtest/gtest.h>

#include "game/enemies/ZombieHealth.h"
#include "game/levels/EnemyTracker.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/levels/SurvivalSpawner.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

// A survival level without a layout of its own; each test makes the spawner it needs and calls it by hand.
class SurvivalSpawnerTest : public EnemyTestWorld {
protected:
    SurvivalSpawner* spawner = nullptr;

    // The level comes first because spawned enemies and the cap belong to its manager. Initialize
    // comes last, when the entries and both point lists are complete. The two groups lie on
    // different rows, z = 15 and z = 10, with points 3 apart.
    void Make(std::vector<SurvivalSpawner::SpawnData> data, int pointsA, int pointsC, int cap = 30) {
        MakeLevelOf<SurvivalLevelManager>(LevelType::Survival, 0, cap, 12, 0.0f, engine::Vec3(0.0f, 0.5f, -18.0f));
        engine::GameObject& root = world().CreateObject("Layout");
        spawner = &root.AddComponent<SurvivalSpawner>();
        spawner->spawnData = std::move(data);
        auto points = [&](int n, float z, std::vector<engine::Transform*>& out) {
            for (int i = 0; i < n; ++i) {
                engine::GameObject& p = world().CreateObject("Point", &root.transform());
                p.transform().SetPosition(engine::Vec3(-15.0f + 3.0f * i, 0.0f, z));
                out.push_back(&p.transform());
            }
        };
        points(pointsA, 15.0f, spawner->spawnPointsA);
        points(pointsC, 10.0f, spawner->spawnPointsC);
        spawner->Initialize();
    }
    // Counts objects and not living enemies: one that has just died is still included until it has
    // been removed from the world.
    int Count(ZombieType type) {
        std::vector<EnemyTracker*> all;
        world().FindComponents(all);
        int n = 0;
        for (EnemyTracker* t : all) n += t->zombieType == type ? 1 : 0;
        return n;
    }
    engine::Vec3 PointC(int i) { return spawner->spawnPointsC[static_cast<std::size_t>(i)]->position(); }
};

// Wave 4 gives 4 / 1 = 4 creepers and 4 / 3 = 1 shooter, the rest being dropped. The four creepers
// move group A's index 0, 1, 2, 3 and back to 0; the shooter uses group C and leaves it alone.
TEST_F(SurvivalSpawnerTest, EachEntryBringsTheWaveDividedByItsIntervalInterleavedByPass) {
    Make({{ZombieType::Creeper, 1}, {ZombieType::Shooter, 3}}, 4, 2);
    spawner->SpawnNextWave(4);
    EXPECT_EQ(Count(ZombieType::Creeper), 4);
    EXPECT_EQ(Count(ZombieType::Shooter), 1);
    EXPECT_EQ(spawner->currSpawnIndexA, 0); // four points used in rotation
}

// Whole-number division gives 1 / 2 = 0 and 1 / 3 = 0, so a wave can be empty and must not be
// rounded up to one enemy.
TEST_F(SurvivalSpawnerTest, AFirstWaveWhoseIntervalsAreAllLongerBringsNothing) {
    Make({{ZombieType::Creeper, 2}, {ZombieType::Shooter, 3}}, 4, 2);
    spawner->SpawnNextWave(1);
    EXPECT_EQ(Count(ZombieType::Creeper) + Count(ZombieType::Shooter), 0);
}

// Two points in group C hold two shooters, so wave 3 finds no room for its three. Freeing one
// point lets in one of the next three, which makes three in total and not five.
TEST_F(SurvivalSpawnerTest, AGroupPlacesNoMoreThanItsFreePointsUntilOneOfItsEnemiesDies) {
    Make({{ZombieType::Shooter, 1}}, 1, 2);
    spawner->SpawnNextWave(2);
    EXPECT_EQ(Count(ZombieType::Shooter), 2);
    spawner->SpawnNextWave(3);
    EXPECT_EQ(Count(ZombieType::Shooter), 2);
    spawner->UpdateSpawnPoint(ZombieType::Shooter);
    spawner->SpawnNextWave(3);
    EXPECT_EQ(Count(ZombieType::Shooter), 3);
}

// The search starts at point 0, which is taken, and settles on point 1. The index then moves on to
// 2, where the next search will begin, even though that point is occupied.
TEST_F(SurvivalSpawnerTest, AnOccupiedPointIsSkippedInCyclicOrder) {
    Make({{ZombieType::Shooter, 1}}, 1, 3);
    spawner->spawnPointsOccupiedC = {true, false, true};
    spawner->currSpawnIndexC = 0;
    spawner->SpawnNextWave(1);
    ASSERT_EQ(Count(ZombieType::Shooter), 1);
    EXPECT_EQ(spawner->currSpawnIndexC, 2);
    std::vector<EnemyTracker*> all;
    world().FindComponents(all);
    for (EnemyTracker* t : all) {
        if (t->zombieType == ZombieType::Shooter) {
            EXPECT_TRUE(engine::Math::Equal(t->transform().position(), PointC(1)));
        }
    }
    // A death frees the first occupied flag of the group, not the dead enemy's own point.
    spawner->UpdateSpawnPoint(ZombieType::Shooter);
    EXPECT_EQ(spawner->spawnPointsOccupiedC, (std::vector<bool>{false, true, true}));
}

TEST_F(SurvivalSpawnerTest, WhatTheCapKeepsOutOfAWaveIsDroppedNotCarriedOver) {
    Make({{ZombieType::Chaser, 1}}, 4, 1, 2);
    spawner->SpawnNextWave(5); // five asked for, two allowed
    EXPECT_EQ(Count(ZombieType::Chaser), 2);
    // Both chasers are killed and given time to disappear, so the next count starts from zero. If
    // the three refused ones were waiting, they would turn up now or together with the single
    // chaser of the next wave.
    std::vector<ZombieHealth*> all;
    world().FindComponents(all);
    for (ZombieHealth* zh : all)
        while (zh->isAlive) zh->TakeDamage(ZombieHealth::DamageType::Grenade);
    tw.Simulate(1.1f);
    EXPECT_EQ(Count(ZombieType::Chaser), 0);
    spawner->SpawnNextWave(1);
    EXPECT_EQ(Count(ZombieType::Chaser), 1);
}

} // namespace
