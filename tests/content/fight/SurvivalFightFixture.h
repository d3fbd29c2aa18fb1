#pragma once
// A survival level of the real game, headless, with the bot at the controls.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "game/enemies/ZombieBase.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/PlayerHealth.h"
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
    }

    // Tops the level up to count enemies that do not die, around a robot that does not die either.
    void HoldEnemies(int count) {
        static const ZombieType mix[] = {ZombieType::Creeper, ZombieType::Chaser,   ZombieType::Shooter,
                                         ZombieType::Chaser,  ZombieType::Missiler, ZombieType::CreeperSummoner,
                                         ZombieType::Creeper, ZombieType::ChaserSummoner};
        level->maxSpawnableEnemies = count;
        int next = 0;
        for (int frame = 0; frame < 4000 && level->CurrZombiesSpawned() < count; ++frame) {
            for (int tries = 0; tries < 8 && level->CurrZombiesSpawned() < count; ++tries) {
                engine::GameObject* z = level->TrySpawnEnemy(mix[next++ % 8]);
                if (!z) continue;
                const engine::Vec3 at(world().random().Range(-10.0f, 10.0f), 0.0f,
                                      world().random().Range(-10.0f, 10.0f));
                z->transform().SetPosition(at);
                z->SetActive(true);
                if (auto* base = z->GetComponent<ZombieBase>()) base->StartGame();
                if (auto* health = z->GetComponent<ZombieHealth>()) health->currHealth = 1e12f;
            }
            tw.Step();
        }
        if (engine::GameObject* robot = world().FindWithTag("Player"))
            if (auto* health = robot->GetComponent<PlayerHealth>()) health->currHealth = 1000000000;
    }
};

} // namespace voltrun
