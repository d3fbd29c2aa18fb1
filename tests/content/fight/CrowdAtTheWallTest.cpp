// A crowd of two hundred enemies that cannot die round a robot that cannot die either, with the bot at the
// controls: the crowd presses the robot into the walls and corners and lifts it onto their heads, and the robot
// must stay on the arena's floor all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/AutoplayBot.h"
#include "tests/content/fight/SurvivalFightFixture.h"

namespace voltrun {
namespace {

using CrowdAtTheWallTest = SurvivalFightTest;

TEST_F(CrowdAtTheWallTest, ACrowdPressingTheRobotAgainstTheWallsNeverPushesItOutOfTheArena) {
    engine::GameObject* east = world().Find("Wall East");
    engine::GameObject* north = world().Find("Wall North");
    engine::GameObject* robot = world().FindWithTag("Player");
    ASSERT_TRUE(east && north && robot);
    auto* eastBox = east->GetComponent<engine::BoxCollider>();
    auto* northBox = north->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(eastBox && northBox);
    const float faceX = east->transform().position().x - eastBox->size().x * 0.5f;
    const float faceZ = north->transform().position().z - northBox->size().z * 0.5f;

    PastFirstWave();
    HoldEnemies(200);
    ASSERT_GE(level->CurrZombiesSpawned(), 200);
    // The player takes over from the bot in the north-east corner and keeps pressing into it, jumping twice a
    // second, while the crowd closes in and lifts the robot onto their heads.
    if (auto* bot = world().FindComponent<AutoplayBot>()) bot->SetEnabled(false);
    const engine::Vec3 corner(faceX - 1.0f, 0.5f, faceZ - 1.0f);
    if (auto* body = robot->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(corner);
        body->SetVelocity(engine::Vec3(0.0f));
    }
    robot->transform().SetPosition(corner);
    engine::ScriptedInput& input = *engine::Input::scripted();
    input.SetAxis("Vertical", -1.0f);
    input.SetAxis("Horizontal", 1.0f);
    int framesOutside = 0;
    int firstOutside = -1;
    const int frames = 20 * 60;
    for (int f = 0; f < frames; ++f) {
        if (f % 30 == 0) input.TapButton("Jump");
        tw.Step();
        const engine::Vec3 p = robot->transform().position();
        if (std::abs(p.x) < faceX && std::abs(p.z) < faceZ && p.y > -1.0f) continue;
        if (firstOutside < 0) firstOutside = f;
        ++framesOutside;
    }
    input.SetAxis("Vertical", 0.0f);
    input.SetAxis("Horizontal", 0.0f);
    EXPECT_EQ(framesOutside, 0) << "the robot left the arena after " << firstOutside / 60.0f << " s";
}

} // namespace
} // namespace voltrun
