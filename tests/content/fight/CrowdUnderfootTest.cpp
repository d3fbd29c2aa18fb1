// A crowd of four hundred walkers, towers and turrets that cannot die round a robot that cannot die either: the
// walkers shove it from every side and against the towers and turrets, and however hard they press, the robot stays
// on the arena's floor, never in it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/AutoplayBot.h"
#include "tests/content/fight/SurvivalFightFixture.h"

namespace voltrun {
namespace {

using CrowdUnderfootTest = SurvivalFightTest;

// The ball's radius: its centre rests this high over the floor.
constexpr float BALL_RADIUS = 0.5f;
// How far into the floor the crowd may press the ball for a moment: the solver gives a little. [units]
constexpr float MOST_SUNK = 0.1f;

TEST_F(CrowdUnderfootTest, ACrowdPressingRoundTheRobotNeverPushesItIntoTheFloor) {
    engine::GameObject* robot = world().FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    PastFirstWave();
    // Every kind that stands or walks on the floor; missiles, which strike from above and are gone, are left out.
    static const ZombieType mix[] = {ZombieType::Creeper,       ZombieType::Chaser,          ZombieType::Shooter,
                                     ZombieType::Chaser,        ZombieType::CreeperSummoner, ZombieType::Creeper,
                                     ZombieType::ChaserSummoner};
    voltrun::HoldEnemies(
        world(), *level, mix, 400, [](ZombieHealth& health) { health.currHealth = 1e12f; }, [this] { tw.Step(); });
    ASSERT_GE(level->CurrZombiesSpawned(), 400);
    // The bot steps aside: the robot stays where the crowd closes in on it.
    if (auto* bot = world().FindComponent<AutoplayBot>()) bot->SetEnabled(false);
    float lowest = robot->transform().position().y;
    int lowestFrame = 0;
    for (int f = 0; f < 10 * 60; ++f) {
        tw.Step();
        const float y = robot->transform().position().y;
        if (y < lowest) {
            lowest = y;
            lowestFrame = f;
        }
    }
    EXPECT_GT(lowest, BALL_RADIUS - MOST_SUNK)
        << "the ball was " << BALL_RADIUS - lowest << " units into the floor after " << lowestFrame / 60.0f << " s";
}

} // namespace
} // namespace voltrun
