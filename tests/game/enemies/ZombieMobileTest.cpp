/*
 * Drives a walking enemy through idle, seek, attack and death in a simulated level and checks its
 * state, its agent and the robot's health along the way. A test builds the level, spawns a
 * creeper, raises the start and then moves the robot in or out of two ranges: the wider one
 * switches between idle and seek, the narrower one brings the attack. The spawn comes before the
 * start because the enemy turns alive on that event. Blows arrive as a named event, sent by the
 * attack clip or directly by the test.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ZombieMobile.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;
using ZombieTypes::ZombieMobile;

class ZombieMobileTest : public EnemyTestWorld {
protected:
    ZombieMobile& Mobile(engine::GameObject& zombie) { return *zombie.GetComponent<ZombieMobile>(); }
    // States are compared by address, so the expected pointer has to come from the same zombie's
    // current set of states.
    bool InState(engine::GameObject& zombie, const States::IState* state) {
        return Mobile(zombie).machine().currState() == state;
    }
    engine::Animator& Anim(engine::GameObject& zombie) { return *zombie.GetComponent<engine::Animator>(); }
};

TEST_F(ZombieMobileTest, AWalkerIdlesUntilTheRobotEntersItsAlertRangeThenSeeksIt) {
    MakeLevel();
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(9.0f, 0.0f, 0.0f));
    Start();
    tw.Simulate(1.5f);
    ZombieMobile& mobile = Mobile(creeper);
    EXPECT_TRUE(mobile.isAlive);
    EXPECT_TRUE(InState(creeper, mobile.idleState()));
    EXPECT_NEAR(Distance(creeper, *robot), 9.0f, 0.05f);
    EXPECT_TRUE(creeper.GetComponent<engine::NavMeshAgent>()->isStopped());

    MoveRobot(engine::Vec3(5.0f, 0.5f, 0.0f)); // 4 units off: inside the 5-unit alert range
    tw.Simulate(0.2f);
    EXPECT_TRUE(InState(creeper, mobile.seekTargetState()));
    EXPECT_TRUE(Anim(creeper).GetBool("InAlertRange"));
    EXPECT_FALSE(Anim(creeper).GetBool("InAttackRange"));
    const float before = Distance(creeper, *robot);
    tw.Simulate(0.6f);
    // More than half a unit gained in 0.6 s shows real walking and not just drift within the
    // position tolerance.
    EXPECT_LT(Distance(creeper, *robot), before - 0.5f);

    MoveRobot(engine::Vec3(-9.0f, 0.5f, 0.0f)); // out of reach again
    tw.Simulate(0.2f);
    EXPECT_TRUE(InState(creeper, mobile.idleState()));
    EXPECT_FALSE(mobile.inAttackRange);
}

TEST_F(ZombieMobileTest, ASpawnInsideTheAlertRangeSeeksAtOnceButWaitsForTheStartToMove) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 2.0f);
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(4.0f, 0.0f, 0.0f));
    tw.Simulate(1.0f);
    ZombieMobile& mobile = Mobile(creeper);
    EXPECT_FALSE(mobile.isAlive);
    EXPECT_TRUE(InState(creeper, mobile.seekTargetState()));
    // The agent is already released while the distance stays at 4, so before the start it is not
    // the stopped flag that holds the creeper in place.
    EXPECT_FALSE(creeper.GetComponent<engine::NavMeshAgent>()->isStopped());
    EXPECT_NEAR(Distance(creeper, *robot), 4.0f, 0.05f);
    Start();
    tw.Simulate(0.5f);
    EXPECT_TRUE(mobile.isAlive);
    EXPECT_LT(Distance(creeper, *robot), 3.5f);
}

TEST_F(ZombieMobileTest, InTheAttackRangeTheClipEventLandsOneBlowEach) {
    MakeLevel();
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(3.0f, 0.0f, 0.0f));
    Start();
    tw.Simulate(2.0f); // walks up and starts its attack
    ZombieMobile& mobile = Mobile(creeper);
    ASSERT_TRUE(InState(creeper, mobile.attackTargetState()));
    EXPECT_TRUE(mobile.inAttackRange);
    EXPECT_TRUE(Anim(creeper).GetBool("InAttackRange"));

    // Each event is one blow of 10, whoever sends it.
    const int start = health->currHealth;
    // The blow lands inside this call, with no frame in between, so health can be compared right
    // away.
    creeper.SendNamedEvent("DealMeleeDamage");
    EXPECT_EQ(health->currHealth, start - 10);

    // The attack clip lasts 1 s with its blow in the middle: 4 more seconds are 4 blows.
    const int before = health->currHealth;
    // A window of four whole clip lengths holds four blow moments whatever the clip's phase when
    // it opens, so the test need not know how far the attack had got.
    tw.Simulate(4.0f);
    EXPECT_EQ(before - health->currHealth, 40);
}

TEST_F(ZombieMobileTest, ABlowOutsideTheAttackRangeOrAfterDeathDealsNothing) {
    MakeLevel();
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(12.0f, 0.0f, 0.0f));
    Start();
    tw.Step();
    const int start = health->currHealth;
    creeper.SendNamedEvent("DealMeleeDamage"); // alive, but far away
    EXPECT_EQ(health->currHealth, start);

    MoveRobot(engine::Vec3(11.0f, 0.5f, 0.0f));
    // Long enough for the range to be noticed, but shorter than the half second the clip needs to
    // reach its own blow, so health still equals start below.
    tw.Simulate(0.2f);
    // The range must be confirmed first: otherwise the last check could pass because of distance
    // and not because of death.
    ASSERT_TRUE(Mobile(creeper).inAttackRange);
    creeper.GetComponent<ZombieHealth>()->TakeDamage(ZombieHealth::DamageType::Grenade);
    creeper.GetComponent<ZombieHealth>()->TakeDamage(ZombieHealth::DamageType::Grenade);
    creeper.GetComponent<ZombieHealth>()->TakeDamage(ZombieHealth::DamageType::Grenade);
    ASSERT_FALSE(Mobile(creeper).isAlive);
    creeper.SendNamedEvent("DealMeleeDamage");
    EXPECT_EQ(health->currHealth, start);
}

TEST_F(ZombieMobileTest, AnEnemyReusedFromThePoolStartsAFreshLife) {
    MakeLevel(LevelType::Classic, 0, 20, 1);
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(3.0f, 0.0f, 0.0f));
    Start();
    tw.Simulate(0.5f);
    ZombieMobile& mobile = Mobile(creeper);
    // Kept only for comparing addresses after the reuse; it is not dereferenced.
    const States::IState* firstIdle = mobile.idleState();
    ZombieHealth& zh = *creeper.GetComponent<ZombieHealth>();
    for (int i = 0; i < 3; ++i) zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    // Death takes effect within the third hit: the state, the body and the agent are checked
    // without a step. The three switches below are what the next spawn has to turn back.
    EXPECT_TRUE(InState(creeper, mobile.deathState()));
    auto* rb = creeper.GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->detectCollisions());
    EXPECT_FALSE(creeper.GetComponent<engine::NavMeshAgent>()->enabled());
    tw.Simulate(1.1f); // its death time
    EXPECT_FALSE(creeper.activeSelf());

    engine::GameObject& again = Spawn(ZombieType::Creeper, engine::Vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_EQ(&again, &creeper); // the pool holds one creeper
    EXPECT_FALSE(mobile.isAlive);
    EXPECT_TRUE(InState(again, mobile.idleState()));
    // A new life gets new state objects, so a state pointer saved from an earlier life no longer
    // matches this enemy.
    EXPECT_NE(mobile.idleState(), firstIdle);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->detectCollisions());
    EXPECT_TRUE(again.GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_EQ(zh.currHealth, static_cast<float>(zh.maxHealth));
    // Raising the event is enough to bring the reused enemy alive, which shows that it still
    // listens after its death.
    LevelManagerBase::onStartGame.Raise();
    EXPECT_TRUE(mobile.isAlive);
}

} // namespace

// An enemy that is not alive yet takes no notice of the robot leaving its alert range: what it saw before the start
// stands until it comes alive.
TEST_F(ZombieMobileTest, LeavingTheAlertRangeBeforeTheStartIsNotNoticed) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 2.0f);
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(4.0f, 0.0f, 0.0f));
    tw.Simulate(0.5f);
    ZombieMobile& mobile = Mobile(creeper);
    ASSERT_FALSE(mobile.isAlive);
    ASSERT_TRUE(InState(creeper, mobile.seekTargetState()));
    // The robot is now 16 units from the creeper, far beyond the 5-unit range, so a living walker
    // would fall back to idle as in the first test.
    MoveRobot(engine::Vec3(-12.0f, 0.5f, 0.0f));
    tw.Simulate(0.5f);
    EXPECT_FALSE(mobile.isAlive);
    EXPECT_TRUE(InState(creeper, mobile.seekTargetState()));
    EXPECT_FALSE(creeper.GetComponent<engine::NavMeshAgent>()->isStopped());
}

// Attacking does not stand the walker still: reached straight from idle (here only the attack range comes near),
// its agent moves on with the robot.
TEST_F(ZombieMobileTest, TheAttackStateKeepsTheAgentMoving) {
    MakeLevel();
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(9.0f, 0.0f, 0.0f));
    Start();
    tw.Simulate(1.0f);
    ZombieMobile& mobile = Mobile(creeper);
    ASSERT_TRUE(InState(creeper, mobile.idleState()));
    ASSERT_TRUE(creeper.GetComponent<engine::NavMeshAgent>()->isStopped());
    engine::GameObject* alert = world().FindWithTag("Zombie Alert");
    ASSERT_NE(alert, nullptr);
    // Without the alert object the robot's approach touches only the attack range, which gives a
    // direct change from idle to attack with no seek state in between to release the agent.
    alert->SetActive(false);
    MoveRobot(creeper.transform().position() + engine::Vec3(1.0f, 0.5f, 0.0f));
    tw.Simulate(0.2f);
    ASSERT_TRUE(InState(creeper, mobile.attackTargetState()));
    // The agent was stopped in idle, so the change into the attack must itself have released it.
    EXPECT_FALSE(creeper.GetComponent<engine::NavMeshAgent>()->isStopped());
}

// A world that draws nothing leaves the walker's model unposed: it attacks, lands its blows on the clip's beat and
// changes state just as when its body is posed.
TEST_F(ZombieMobileTest, UnposedLooksChangeNothingButTheBody) {
    MakeLevel();
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(3.0f, 0.0f, 0.0f));
    engine::Transform& body = *creeper.transform().Find("Body");
    ZombieMobile& mobile = Mobile(creeper);
    Start();
    // Both passes share one creeper: the first includes the walk up, the second begins with the
    // attack already running. The lower bound of two blows, 20 health, leaves room for the walk.
    for (const bool posing : {false, true}) {
        SCOPED_TRACE(posing ? "posed" : "unposed");
        animation.SetPosingLooks(posing);
        // Resetting the pose makes the movement measured below belong to this pass alone.
        body.SetLocalPosition(engine::Vec3(0.0f));
        body.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        const int before = health->currHealth;
        float moved = 0.0f;
        for (int frame = 0; frame < 240; ++frame) { // 4 s: the walk up, then the attack with its blow every second
            tw.Step();
            // A length and an angle are mixed in one maximum on purpose: the value only has to
            // tell an untouched body from a moved one. That is why the unposed case can demand
            // exactly zero.
            moved = std::max({moved, glm::length(body.localPosition()),
                              engine::Math::Angle(body.localRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))});
        }
        EXPECT_TRUE(InState(creeper, mobile.attackTargetState()));
        EXPECT_EQ(Anim(creeper).currentStateName(), "Attack");
        EXPECT_GE(before - health->currHealth, 20);
        if (posing)
            EXPECT_GT(moved, 0.01f);
        else
            EXPECT_EQ(moved, 0.0f);
    }
}
