#pragma once
// A survival level of the real game, headless, with the bot at the controls.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/LevelManagerBase.h"
#include "tests/support/SurvivalSetUp.h"
#include "tests/support/TestWorld.h"

namespace voltrun {

/// The survival level of the whole game, started from the start-up scene with the bot driving.
class SurvivalFightTest : public WorldTest {
  protected:
    content::GameModules modules{world()};
    LevelManagerBase* level = nullptr;

    void SetUp() override {
        engine::RunInfo::SetOption("level", "survival:0");
        engine::RunInfo::SetOption("bot", "1");
        engine::RunInfo::SetOption("headless", "1");
        content::RegisterAll(world());
        world().LoadScene(0);
        for (int i = 0; i < 3000 && !level; ++i) {
            tw.Step();
            if (engine::GameObject* o = world().FindWithTag(LevelManagerBase::TAG))
                level = o->GetComponent<LevelManagerBase>();
        }
        ASSERT_NE(level, nullptr) << "the survival level did not start";
    }

    // The count-down and the first wave.
    void PastFirstWave() { tw.Step(240); }

    // Tops the level up to count enemies of every kind that do not die, around a robot that does not die either.
    void HoldEnemies(int count) {
        static const ZombieType mix[] = {ZombieType::Creeper, ZombieType::Chaser,   ZombieType::Shooter,
                                         ZombieType::Chaser,  ZombieType::Missiler, ZombieType::CreeperSummoner,
                                         ZombieType::Creeper, ZombieType::ChaserSummoner};
        voltrun::HoldEnemies(
            world(), *level, mix, count, [](ZombieHealth& health) { health.currHealth = 1e12f; }, [this] { tw.Step(); });
    }
};

} // namespace voltrun
