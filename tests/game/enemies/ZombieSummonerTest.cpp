/*
 * Follows a summoner along its timeline and counts the walkers it puts into play. Time runs in
 * groups: a wait of 2 s, then three summons 0.5 s apart, then waiting again, so after a start
 * without delay the summons fall at about 2.5, 3.0 and 3.5 s. The tests stop the clock between
 * those moments and compare the level's count of living enemies, which includes the summoner, with
 * the count of walkers, which does not.
 */
#include <gtest/gtest.h>

#include "game/enemies/ZombieMobile.h"
#include "game/enemies/ZombieSummoner.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;
using ZombieTypes::ZombieSummoner;

class ZombieSummonerTest : public EnemyTestWorld {
protected:
    // Creepers in play other than those placed by the test.
    int LivingCreepers() {
        int n = 0;
        std::vector<ZombieTypes::ZombieMobile*> all;
        world().FindComponents(all);
        // Found components may belong to enemies that are not alive, so only those with isAlive
        // set are counted.
        for (auto* m : all) n += m->isAlive ? 1 : 0;
        return n;
    }
};

// Tuning: groups every 2 s, a summon every 0.5 s, three spawn points.
TEST_F(ZombieSummonerTest, SummonsOneWalkerPerSpawnPointPerGroupAliveAtOnce) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 0.0f, engine::Vec3(0.0f, 0.5f, -15.0f));
    engine::GameObject& summoner = Spawn(ZombieType::CreeperSummoner, engine::Vec3(0.0f, 0.0f, 10.0f));
    Start();
    auto& behaviour = *summoner.GetComponent<ZombieSummoner>();
    // Just short of the 2 s wait: the one living enemy is the summoner.
    tw.Simulate(1.9f);
    EXPECT_EQ(level->Alive(), 1);
    EXPECT_TRUE(behaviour.machine().currState() == behaviour.idleState());
    tw.Simulate(0.2f + 0.5f); // the group has begun; its first summon comes one interval in
    EXPECT_TRUE(behaviour.machine().currState() == behaviour.summonZombiesState());
    EXPECT_EQ(level->Alive(), 2);
    // Now at about 3.8 s: all three summons are done and the next group's wait has not run out,
    // which is why the state is idle again.
    tw.Simulate(1.2f);
    EXPECT_EQ(level->Alive(), 4);
    EXPECT_EQ(LivingCreepers(), 3);
    EXPECT_TRUE(behaviour.machine().currState() == behaviour.idleState());

    // They stand on the spawn points in order.
    std::vector<ZombieTypes::ZombieMobile*> creepers;
    world().FindComponents(creepers);
    // The pool holds four creepers and three are in play, so a size of three also shows that the
    // search passes over the idle one.
    ASSERT_EQ(creepers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        bool onPoint = false;
        // A point may be matched by whichever creeper stands on it, so the result does not hang on
        // the order in which FindComponents lists them.
        for (auto* c : creepers)
            onPoint |= engine::Math::Distance(c->transform().position(), behaviour.spawnPoints[i]->position()) < 0.3f;
        EXPECT_TRUE(onPoint) << "spawn point " << i;
    }
}

TEST_F(ZombieSummonerTest, SummonsThatMeetTheCapAreSkippedButStillCount) {
    MakeLevel(LevelType::Classic, 0, 2, 4, 0.0f, engine::Vec3(0.0f, 0.5f, -15.0f));
    engine::GameObject& summoner = Spawn(ZombieType::CreeperSummoner, engine::Vec3(0.0f, 0.0f, 10.0f));
    Start();
    auto& behaviour = *summoner.GetComponent<ZombieSummoner>();
    // About 3.75 s, past all three summon times. The summoner fills one of the two places, so only
    // the first summon fits. Being idle afterwards shows that the skipped summons used up their
    // turns; otherwise the group would still be open.
    tw.Simulate(2.0f + 3 * 0.55f + 0.1f);
    EXPECT_EQ(level->Alive(), 2); // the cap of two: one summon, two skipped
    EXPECT_TRUE(behaviour.machine().currState() == behaviour.idleState());
    // The summoner and its one walker: a skipped summon leaves the total alone.
    EXPECT_EQ(level->totalZombiesSpawned, 2);
}

TEST_F(ZombieSummonerTest, ASummonerStillWaitingForTheStartWhenItsFirstWaitEndsNeverSummons) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 3.0f, engine::Vec3(0.0f, 0.5f, -15.0f));
    engine::GameObject& summoner = Spawn(ZombieType::CreeperSummoner, engine::Vec3(0.0f, 0.0f, 10.0f));
    Start(); // three seconds: longer than the 2-second group wait
    // Long enough for whole groups of summons, had the summoner not missed its first one.
    tw.Simulate(6.0f);
    EXPECT_TRUE(summoner.GetComponent<ZombieSummoner>()->isAlive);
    EXPECT_EQ(level->Alive(), 1);
}

TEST_F(ZombieSummonerTest, AKilledSummonerSummonsNoMoreAndItsWalkersLiveOn) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 0.0f, engine::Vec3(0.0f, 0.5f, -15.0f));
    engine::GameObject& summoner = Spawn(ZombieType::CreeperSummoner, engine::Vec3(0.0f, 0.0f, 10.0f));
    Start();
    // At 2.6 s, after the first summon and before the second at 3.0 s, so the kill falls in the
    // middle of a group.
    tw.Simulate(2.0f + 0.55f + 0.05f);
    ASSERT_EQ(LivingCreepers(), 1);
    auto& zh = *summoner.GetComponent<ZombieHealth>();
    for (int i = 0; i < 5; ++i) zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    tw.Simulate(5.0f);
    EXPECT_EQ(LivingCreepers(), 1);
    // Only the walker is left: the dead summoner no longer counts.
    EXPECT_EQ(level->Alive(), 1);
}

} // namespace
