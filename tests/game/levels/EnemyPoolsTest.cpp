/*
 * Checks how a level hands out pooled enemies and blood decals, how it refills its pools, and how
 * the spawner objects use it. An enemy leaves its pool's queue when it is spawned and returns when
 * it dies, but it can be handed out again only after its death time has passed. Two limits act on
 * their own: the cap on living enemies and the number of idle objects. The tests set one
 * generously while they push the other, and read the idle counts between steps.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/BasicSpawner.h"
#include "game/levels/BloodQuad.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/LevelManagerSpawner.h"
#include "game/levels/SurvivalLevelManager.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

class EnemyPoolsTest : public EnemyTestWorld {
protected:
    // Deals damage without advancing time, so the enemy is left dying: its place under the cap is
    // free and it is back in the queue, but it is still active.
    void Kill(engine::GameObject& zombie) {
        ZombieHealth& zh = *zombie.GetComponent<ZombieHealth>();
        while (zh.isAlive) zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    }
    // Uses the enemy type as an index, so it is right only while there is one pool per type in
    // enum order. After an entry is erased, later types would read the wrong pool.
    std::size_t Idle(ZombieType type) {
        return level->zombiePoolData[static_cast<std::size_t>(type)].instantiatedZombies.Count();
    }
};

TEST_F(EnemyPoolsTest, PoolsAreFilledInactiveAtCreationWithoutCountingSpawns) {
    MakeLevel(LevelType::Classic, 0, 20, 3);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(Idle(static_cast<ZombieType>(t)), 3u);
    // Peek leaves the queue as it is, so looking at the head does not use up an enemy.
    engine::GameObject* head = level->zombiePoolData[0].instantiatedZombies.Peek();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(&head->transform().parent()->gameObject(), &level->zombiePoolParent->gameObject());
    EXPECT_EQ(level->totalZombiesSpawned, 0);
    EXPECT_EQ(level->bloodPoolData.instantiatedBloods.Count(), 8u);
}

TEST_F(EnemyPoolsTest, TheCapStopsSpawningUntilADeath) {
    MakeLevel(LevelType::Classic, 0, 2, 4);
    engine::GameObject& a = Spawn(ZombieType::Creeper, engine::Vec3(10.0f, 0.0f, 10.0f));
    Spawn(ZombieType::Chaser, engine::Vec3(-10.0f, 0.0f, 10.0f));
    // Three creepers are still idle, so it is the cap of two that refuses.
    EXPECT_EQ(level->TrySpawnEnemy(ZombieType::Creeper), nullptr);
    Kill(a);
    engine::GameObject* next = level->TrySpawnEnemy(ZombieType::Creeper);
    ASSERT_NE(next, nullptr);
    // The enemy comes detached from the pool's parent but still inactive: placing and activating
    // it is left to the caller.
    EXPECT_EQ(next->transform().parent(), nullptr);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(EnemyPoolsTest, APoolBelowTenPercentGrowsOneEnemyPerFrameAndStillHandsOut) {
    // A cap of 50 keeps the cap out of the way, so only the pool of 20 and its mark of 2 matter.
    MakeLevel(LevelType::Classic, 0, 50, 20);
    for (int i = 0; i < 18; ++i) Spawn(ZombieType::Creeper, engine::Vec3(-15.0f + i, 0.0f, 15.0f));
    EXPECT_EQ(Idle(ZombieType::Creeper), 2u);
    Spawn(ZombieType::Creeper, engine::Vec3(4.0f, 0.0f, 17.0f)); // 2 of 20 is not below the mark
    EXPECT_EQ(Idle(ZombieType::Creeper), 1u);
    Spawn(ZombieType::Creeper, engine::Vec3(5.0f, 0.0f, 17.0f)); // 1 of 20 is: a growth of 2 starts
    // One idle, plus one new, less the one handed out, makes one.
    EXPECT_EQ(Idle(ZombieType::Creeper), 1u);                   // the first instance comes at once
    tw.Step();
    EXPECT_EQ(Idle(ZombieType::Creeper), 2u);
    // The growth of two is used up, so another step adds nothing.
    tw.Step();
    EXPECT_EQ(Idle(ZombieType::Creeper), 2u);
}

TEST_F(EnemyPoolsTest, AnEmptyPoolOrADyingEnemyAtItsHeadGivesNothingThisTime) {
    MakeLevel(LevelType::Classic, 0, 20, 1, 0.5f);
    // With growth switched off, the pool of one really runs empty instead of making a second
    // chaser.
    level->zombiePoolData[1].additionalPoolAmount = 0;
    engine::GameObject& chaser = Spawn(ZombieType::Chaser, engine::Vec3(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(level->TrySpawnEnemy(ZombieType::Chaser), nullptr); // nothing idle
    Kill(chaser);                                                  // back in the queue, still dying
    EXPECT_EQ(level->TrySpawnEnemy(ZombieType::Chaser), nullptr);
    tw.Simulate(1.1f);
    // Once the death time is over, the same object is given out again.
    EXPECT_EQ(level->TrySpawnEnemy(ZombieType::Chaser), &chaser);
}

TEST_F(EnemyPoolsTest, ATypeWithoutAPoolIsReported) {
    MakeLevel(LevelType::Classic, 0, 20, 1);
    // Index 4 is the Shooter's pool.
    level->zombiePoolData.erase(level->zombiePoolData.begin() + 4);
    EXPECT_EQ(level->TrySpawnEnemy(ZombieType::Shooter), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Not enough instantiated Shooter zombies..."));
}

TEST_F(EnemyPoolsTest, ADecalShrinksOverItsLifeOnGameTimeThenReturnsWhole) {
    MakeLevel(LevelType::Classic, 0, 20, 2, 0.0f);
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(3.0f, 0.0f, 8.0f));
    Kill(creeper);
    std::vector<BloodQuad*> live;
    world().FindComponents(live);
    // The eight pooled decals are inactive and not found; only the one shown by the death is.
    ASSERT_EQ(live.size(), 1u);
    BloodQuad& decal = *live[0];
    EXPECT_TRUE(decal.meshRenderer->material() == level->bloodPoolData.bloodMaterials[0]);
    tw.Simulate(2.0f);
    // Half the size after 2 s means a life of 4 s.
    EXPECT_NEAR(decal.transform().localScale().x, 0.5f, 0.02f);
    level->Pause();
    // Thirty frames pass during the pause, but no game time, so the size must hold.
    tw.Step(30);
    EXPECT_NEAR(decal.transform().localScale().x, 0.5f, 0.02f);
    level->Continue();
    // 4.1 s of game time in total, just past the decal's life.
    tw.Simulate(2.1f);
    EXPECT_EQ(level->bloodPoolData.instantiatedBloods.Count(), 8u);
    // The full size is restored on return, so its next use does not begin as a shrunken spot. The
    // reference is still good because the decal is put away and not destroyed.
    EXPECT_FLOAT_EQ(decal.transform().localScale().x, 1.0f);
    EXPECT_FALSE(decal.gameObject().activeInHierarchy());
}

TEST_F(EnemyPoolsTest, TheBloodPoolGrowsWhenItFallsBelowItsMark) {
    MakeLevel(LevelType::Classic, 0, 20, 12, 0.0f);
    for (int i = 0; i < 7; ++i) Kill(Spawn(ZombieType::Creeper, engine::Vec3(-12.0f + 2.0f * i, 0.0f, 12.0f)));
    EXPECT_EQ(log().Count("----ADDING BLOOD TO POOL!!!----"), 1); // 8 decals, mark 2: the seventh leaves 1
    tw.Step(8);
    // The one decal left plus a growth of eight.
    EXPECT_EQ(level->bloodPoolData.instantiatedBloods.Count(), 9u);
}

TEST_F(EnemyPoolsTest, ABasicSpawnerPlacesUpToTheCapOnItselfThenRemovesItself) {
    MakeLevel(LevelType::Classic, 0, 2, 4);
    engine::GameObject& spot = world().CreateObject("Spawner");
    spot.transform().SetPosition(engine::Vec3(6.0f, 0.0f, 6.0f));
    const auto spotId = spot.instanceId();
    auto& spawner = spot.AddComponent<BasicSpawner>();
    spawner.zombieType = ZombieType::Creeper;
    // Asks for four, twice what the cap allows, to show that the spawner still finishes and does
    // not wait for free places.
    spawner.numZombies = 4;
    tw.Step();
    EXPECT_EQ(level->Alive(), 2);
    // The spawner's object is gone by the end of the frame (look it up; the reference is dangling now).
    EXPECT_EQ(world().FindById(spotId), nullptr);
}

TEST_F(EnemyPoolsTest, TheLevelManagerSpawnerMakesOnlyTheEssentialsOfTheCurrentType) {
    for (LevelType type : {LevelType::Classic, LevelType::Survival}) {
        gm->LoadLevel(type, 0, 0);
        // The load and this step come before the spawner is made, so that it sees the type of this
        // pass. In the second pass the classic essentials of the first must be gone as well.
        tw.Step();
        engine::Template classic{"Classic", true, [](engine::GameObject& r) { r.SetName("Classic Essentials"); }};
        engine::Template survival{"Survival", true, [](engine::GameObject& r) { r.SetName("Survival Essentials"); }};
        engine::Template holder{"Spawner", true, [&](engine::GameObject& r) {
                                    auto& s = r.AddComponent<LevelManagerSpawner>();
                                    s.classicLevelEssentials = &classic;
                                    s.survivalLevelEssentials = &survival;
                                }};
        // The spawner does its work within this call: no step runs before the checks. For the same
        // reason the reference can still be asked whether it is destroyed.
        engine::GameObject& spawner = world().Instantiate(holder);
        EXPECT_EQ(world().Find("Classic Essentials") != nullptr, type == LevelType::Classic);
        EXPECT_EQ(world().Find("Survival Essentials") != nullptr, type == LevelType::Survival);
        EXPECT_TRUE(spawner.isDestroyed());
    }
}

} // namespace
