/*
 * Follows a missile from a forced launch through lift-off, homing, impact and its return to the
 * gun's pool. Launch() builds the level, turns the shooter toward the robot and fires one gun by
 * hand, and the tests then advance time and inspect the missile. For the first half second the
 * missile keeps its launch direction; after that it fixes a ground point under the robot and
 * steers there. Moving the robot before or after that moment therefore decides whether the target
 * follows it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/enemies/ZombieShooter.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Missile.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

// Launch() fills in missiler and gun, so both are null until a test has called it.
class MissileTest : public EnemyTestWorld {
protected:
    // A Missiler at x = 8 whose first launch is forced now; returns that missile.
    Shootables::Missile& Launch(const engine::Vec3& robotAt) {
        MakeLevel(LevelType::Classic, 0, 20, 4, 0.0f, robotAt);
        missiler = &Spawn(ZombieType::Missiler, engine::Vec3(8.0f, 0.0f, 0.0f));
        Start();
        tw.Simulate(1.0f); // turned toward the robot
        gun = missiler->GetComponent<ZombieTypes::ZombieShooter>()->guns[0];
        // Both guns wait up to ten seconds before their first shot; fire one by hand.
        for (Gun* g : missiler->GetComponent<ZombieTypes::ZombieShooter>()->guns) {
            // Stopping the waiting routines and clearing canShoot on all the guns keeps a second
            // missile from disturbing the damage and pool counts.
            g->StopAllRoutines();
            g->canShoot = false;
        }
        // Read before firing, because the shot takes the missile out of the pool and the test
        // needs a pointer to that same one.
        Shootables::Shootable* next = gun->shootablePool.Count() ? gun->shootables()[0] : nullptr;
        EXPECT_NE(next, nullptr);
        gun->Fire();
        return *static_cast<Shootables::Missile*>(next);
    }
    engine::GameObject* missiler = nullptr;
    Gun* gun = nullptr;
};

TEST_F(MissileTest, LiftsOffAlongItsLaunchDirectionThenHomesOnTheRobotsGroundPoint) {
    Shootables::Missile& missile = Launch(engine::Vec3(0.0f, 0.5f, 0.0f));
    const engine::Vec3 start = missile.transform().position();
    const engine::Vec3 launch = missile.transform().forward();
    EXPECT_GT(launch.y, 0.5f); // the tubes point up
    // Still within the lift-off of 0.5 s, so there must be no target and no marker yet.
    tw.Simulate(0.4f);
    EXPECT_FALSE(missile.canSeekTarget);
    EXPECT_FALSE(missile.targetCanvas->gameObject().activeSelf());
    const engine::Vec3 moved = missile.transform().position() - start;
    // A dot product of unit vectors above 0.99 allows a deviation of about 8 degrees.
    EXPECT_GT(glm::dot(engine::Math::Normalized(moved), launch), 0.99f);

    // Moved during lift-off, so the target must be where the robot stands when seeking begins, not
    // where it stood at launch. The point keeps the robot's x and z but lies near the ground at y
    // = 0.04, not at the robot's 0.5.
    MoveRobot(engine::Vec3(0.0f, 0.5f, 2.0f));
    tw.Simulate(0.2f); // the lift-off of 0.5 s is over
    ASSERT_TRUE(missile.canSeekTarget);
    EXPECT_TRUE(engine::Math::Equal(missile.currTargetPos, engine::Vec3(0.0f, 0.04f, 2.0f)));
    EXPECT_TRUE(missile.targetCanvas->gameObject().activeSelf());
    const float fillEarly = missile.targetImage->fillAmount();
    tw.Simulate(0.3f);
    EXPECT_GT(missile.targetImage->fillAmount(), fillEarly);
    const engine::Vec3 heading = missile.transform().forward();
    const engine::Vec3 toPoint = engine::Math::Normalized(missile.currTargetPos - missile.transform().position());
    EXPECT_GT(glm::dot(heading, toPoint), 0.99f);
}

TEST_F(MissileTest, ItsBlastHurtsTheRobotOnceAndItReturnsToThePool) {
    Shootables::Missile& missile = Launch(engine::Vec3(0.0f, 0.5f, 0.0f));
    // Taken after the shot, so the missile's return must raise it by exactly one.
    const std::size_t pooledAfterShot = gun->shootablePool.Count();
    int impactFrame = -1;
    // Steps frame by frame to catch the frame of impact, when the blast collider has just come on.
    // The limit of 600 turns a missile that never lands into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && impactFrame < 0; ++frame) {
        tw.Step();
        if (missile.hitGround) impactFrame = frame;
    }
    ASSERT_GE(impactFrame, 0);
    EXPECT_TRUE(missile.impactRangeCollider->enabled());
    EXPECT_FALSE(missile.targetCanvas->gameObject().activeSelf());
    tw.Simulate(0.2f);
    EXPECT_FALSE(missile.impactRangeCollider->enabled());
    // The collider stays on for more than the impact frame, yet the damage is taken once: 100 - 30
    // = 70.
    EXPECT_EQ(health->currHealth, 70); // one missile blast of 30
    tw.Simulate(0.4f);
    EXPECT_FALSE(missile.gameObject().activeSelf());
    EXPECT_EQ(gun->shootablePool.Count(), pooledAfterShot + 1);
}

TEST_F(MissileTest, ARobotThatMovesAwayAfterTheTargetIsFixedIsMissed) {
    Shootables::Missile& missile = Launch(engine::Vec3(0.0f, 0.5f, 0.0f));
    // 0.6 s is past the lift-off, so the target is already fixed at the origin when the robot
    // moves six units away.
    tw.Simulate(0.6f);
    ASSERT_TRUE(missile.canSeekTarget);
    MoveRobot(engine::Vec3(-6.0f, 0.5f, 0.0f));
    for (int frame = 0; frame < 600 && !missile.hitGround; ++frame) tw.Step();
    // The blast collider is off within 0.2 s of impact, so after 0.3 s a late hit would have
    // shown.
    tw.Simulate(0.3f);
    EXPECT_EQ(health->currHealth, 100);
}

} // namespace

namespace {

// The 5.0 given to MakeLevel() outlasts the 4 simulated seconds, whereas Launch() passes 0. The
// robot stands between two kinds of shooter, eight units from each, and must keep its full health.
TEST_F(MissileTest, ShootersWaitingForTheStartHurtNobody) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 5.0f, engine::Vec3(0.0f, 0.5f, 0.0f));
    Spawn(ZombieType::Missiler, engine::Vec3(8.0f, 0.0f, 0.0f));
    Spawn(ZombieType::Shooter, engine::Vec3(-8.0f, 0.0f, 0.0f));
    tw.Simulate(4.0f);
    EXPECT_EQ(health->currHealth, 100);
}

} // namespace
