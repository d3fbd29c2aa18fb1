#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/ZombieShooter.h"
#include "game/weapons/Gun.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;
using ZombieTypes::ZombieShooter;

class ZombieShooterTest : public EnemyTestWorld {
protected:
    // Degrees between the shooter's heading and the direction to the robot, on the floor.
    float AimError(engine::GameObject& shooter) {
        // Both vectors are flattened because the robot stands 0.5 higher: at 6 units that alone
        // would add almost 5 degrees, more than the 2 degrees allowed below. The two must not
        // share a spot on the floor, or there is no direction to measure.
        engine::Vec3 to = robot->transform().position() - shooter.transform().position();
        to.y = 0.0f;
        engine::Vec3 fwd = shooter.transform().forward();
        fwd.y = 0.0f;
        return engine::Math::Angle(fwd, to);
    }
};

TEST_F(ZombieShooterTest, TurnsTowardTheRobotBeforeTheStartButFiresOnlyAfterIt) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 2.0f, engine::Vec3(0.0f, 0.5f, 0.0f));
    engine::GameObject& shooter = Spawn(ZombieType::Shooter, engine::Vec3(6.0f, 0.0f, 0.0f)); // facing +Z
    // The robot lies along -X and the shooter faces +Z, so the error starts at about 90 degrees.
    EXPECT_GT(AimError(shooter), 80.0f);
    tw.Simulate(1.5f);
    EXPECT_LT(AimError(shooter), 2.0f);
    EXPECT_EQ(health->currHealth, 100);
    const float pitch = shooter.transform().eulerAngles().x;
    // The fold makes a pitch given as 360 count as 0.
    EXPECT_NEAR(std::fmod(pitch + 360.0f, 360.0f), 0.0f, 1e-3f); // it never tilts

    Start();
    tw.Simulate(3.0f);
    // Bullets of 20 every 0.5 s after a random start: about five hits.
    const int lost = 100 - health->currHealth;
    // The random first shot and the flight time shift the exact number of hits. The test therefore
    // fixes only what must hold: whole bullets of 20, and at least four of them.
    EXPECT_EQ(lost % 20, 0);
    EXPECT_GE(lost, 80);
}

TEST_F(ZombieShooterTest, ADeadShooterStopsFiringAndTurning) {
    MakeLevel(LevelType::Classic, 0, 20, 4, 0.0f, engine::Vec3(0.0f, 0.5f, 0.0f));
    engine::GameObject& shooter = Spawn(ZombieType::Shooter, engine::Vec3(6.0f, 0.0f, 0.0f));
    Start();
    tw.Simulate(1.5f);
    auto& behaviour = *shooter.GetComponent<ZombieShooter>();
    // Fatal on failure, since guns[0] is read next and indexing an empty vector is undefined.
    ASSERT_EQ(behaviour.guns.size(), 1u);
    EXPECT_TRUE(behaviour.guns[0]->isAlive);
    auto& zh = *shooter.GetComponent<ZombieHealth>();
    for (int i = 0; i < 4; ++i) zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    EXPECT_FALSE(behaviour.guns[0]->isAlive);
    EXPECT_FALSE(shooter.GetComponent<LookAtTarget>()->enabled());
    tw.Simulate(0.6f); // shots already in flight land
    // Read only after the flying bullets have landed; taken earlier, their damage would look like
    // shots fired by a dead shooter.
    const int afterDeath = health->currHealth;
    // Seen from the shooter the target swings by about 27 degrees (3 across, 6 along). A shooter
    // that still tracked it would turn far more than the 0.01 degrees allowed.
    MoveRobot(engine::Vec3(0.0f, 0.5f, 3.0f));
    const engine::Quat heading = shooter.transform().rotation();
    tw.Simulate(0.9f); // the shooter is deactivated after its death time; nothing fires meanwhile
    EXPECT_EQ(health->currHealth, afterDeath);
    EXPECT_LT(engine::Math::Angle(heading, shooter.transform().rotation()), 0.01f);
}

} // namespace

// Shooters that start together do not fire together: each gun waits a random part of its fire delay before its
// first shot, and every first shot comes within one delay of the start.
TEST_F(ZombieShooterTest, ShootersStartedTogetherOpenFireAtRandomMomentsWithinOneDelay) {
    MakeLevel(LevelType::Classic, 0, 20, 8, 0.0f, engine::Vec3(0.0f, 0.5f, 0.0f));
    std::vector<Gun*> guns;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        engine::GameObject& shooter =
            Spawn(ZombieType::Shooter, engine::Vec3(7.0f * std::cos(a), 0.0f, 7.0f * std::sin(a)));
        guns.push_back(shooter.GetComponent<ZombieShooter>()->guns.at(0));
    }
    Start();
    const float fireDelay = guns[0]->fireDelay;
    std::vector<int> firstShot(guns.size(), -1);
    for (int frame = 0; frame < static_cast<int>(fireDelay * 60.0f) + 3; ++frame) {
        tw.Step();
        for (std::size_t g = 0; g < guns.size(); ++g)
            if (firstShot[g] < 0 && guns[g]->pooledCount() < guns[g]->createdCount()) firstShot[g] = frame;
    }
    std::set<int> moments;
    for (int f : firstShot) {
        EXPECT_GE(f, 0) << "a gun did not fire within one delay";
        moments.insert(f);
    }
    EXPECT_GE(moments.size(), 4u) << "the guns fired together";
}
