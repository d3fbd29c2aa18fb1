#pragma once
// A level of the real game (its data tables, robot, enemies and arena), headless, started the way the command
// line starts one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ZombieBase.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "tests/support/TestWorld.h"

namespace voltrun {

/// The whole game started at one level ("survival:2", "classic:0:0", "tutorial"); the robot waits for the
/// player (no bot) unless asked.
class RealLevelTest : public WorldTest {
  protected:
    content::GameModules modules{world()};
    LevelManagerBase* level = nullptr;

    void StartLevel(const std::string& levelOption, bool bot = false) {
        engine::RunInfo::SetOption("level", levelOption);
        if (bot) engine::RunInfo::SetOption("bot", "1");
        engine::RunInfo::SetOption("headless", "1");
        content::RegisterAll(world());
        world().LoadScene(0);
        for (int i = 0; i < 3000 && !level; ++i) {
            tw.Step();
            if (engine::GameObject* o = world().FindWithTag(LevelManagerBase::TAG))
                level = o->GetComponent<LevelManagerBase>();
        }
        ASSERT_NE(level, nullptr) << levelOption << " did not start";
    }

    engine::GameObject& RobotObject() {
        engine::GameObject* robot = world().FindWithTag("Player");
        EXPECT_NE(robot, nullptr);
        return *robot;
    }
    Player& Robot() { return *RobotObject().GetComponent<Player>(); }
    PlayerHealth& RobotHealth() { return *RobotObject().GetComponent<PlayerHealth>(); }
    engine::Rigidbody& RobotBody() { return *RobotObject().GetComponent<engine::Rigidbody>(); }

    /// Runs the count-down out: the robot is alive and in battle form.
    void PastCountdown() {
        ASSERT_TRUE(tw.StepUntil([&] { return Robot().isAlive; }, 6.0f)) << "the count-down did not end";
        tw.Step();
    }

    /// Takes every enemy out of the arena (they are switched off, not killed), so that only what a test does
    /// happens to the robot.
    void EmptyArena() {
        std::vector<ZombieBase*> enemies;
        world().FindComponents(enemies);
        for (ZombieBase* enemy : enemies) enemy->gameObject().SetActive(false);
        level->maxSpawnableEnemies = 0;
    }

    /// Puts the robot at a place of the arena, at rest.
    void PlaceRobot(const engine::Vec3& at) {
        RobotBody().SetPosition(at);
        RobotBody().SetVelocity(engine::Vec3(0.0f));
        RobotObject().transform().SetPosition(at);
        tw.Step();
    }
};

} // namespace voltrun
