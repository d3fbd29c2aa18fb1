// A crowd of four hundred enemies of every kind that cannot die round a robot that cannot die either: walkers
// shove it, towers and turrets stand in its way and missiles rain on it, and however hard they press, the robot
// stays on the arena's floor, never in it.
#include <gtest/gtest.h>


#include "engine/core/Transform.h"
#include "game/levels/AutoplayBot.h"
#include "game/player/Player.h"
#include "tests/content/fight/SurvivalFightFixture.h"

namespace voltrun {
namespace {

using CrowdUnderfootTest = SurvivalFightTest;

// The ball's radius: its centre rests this high over the floor.
constexpr float BALL_RADIUS = 0.5f;
// How far into the floor the crowd may press the ball for a moment (the solver gives a little). [units]
constexpr float MOST_SUNK = 0.2f;

TEST_F(CrowdUnderfootTest, ACrowdPressingRoundTheRobotNeverPushesItIntoTheFloor) {
    engine::GameObject* robot = world().FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    PastFirstWave();
    HoldEnemies(400);
    ASSERT_GE(level->CurrZombiesSpawned(), 400);
    struct Case {
        const char* what;
        bool bot; // the bot plays on, or the robot curls up into a ball and waits
    };
    for (const Case& c : {Case{"resting as a ball", false}, Case{"the bot playing", true}}) {
        SCOPED_TRACE(c.what);
        if (auto* bot = world().FindComponent<AutoplayBot>()) bot->SetEnabled(c.bot);
        Player* player = robot->GetComponent<Player>();
        ASSERT_NE(player, nullptr);
        if (!c.bot && !player->IsBallMode()) player->ToggleBallMode();
        float lowest = robot->transform().position().y;
        int lowestFrame = 0;
        const int frames = 20 * 60;
        for (int f = 0; f < frames; ++f) {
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
}

} // namespace
} // namespace voltrun
