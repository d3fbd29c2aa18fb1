// A survival fight of the real game, headless: the bot at the controls with its guns firing, and enemies of
// every kind (walkers, summoners, shooters, missile launchers) kept alive around it on navigation agents. Once
// the pools, paths, contact lists and draw lists have met the fight, a frame takes nothing from the heap.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "game/enemies/ZombieBase.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieShooter.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/PlayerHealth.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Gun.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace voltrun {
namespace {

constexpr int ENEMIES = 40;

class SteadyFightTest : public WorldTest {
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

TEST_F(SteadyFightTest, WarmedUpSurvivalFightFrameAllocatesNothing) {
    ASSERT_NE(level, nullptr) << "the survival level did not start";
    tw.Step(240); // the count-down and the first wave
    HoldEnemies(ENEMIES);
    ASSERT_EQ(level->CurrZombiesSpawned(), ENEMIES);
    tw.Step(900); // warm-up: every pool and list meets the fight

    AllocCounter::Start();
    tw.Step(600);
    const std::int64_t allocations = AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    // Still a fight: the enemies are alive and the robot stands among them.
    EXPECT_EQ(level->CurrZombiesSpawned(), ENEMIES);
    EXPECT_NE(world().FindWithTag("Player"), nullptr);
}


// The turrets' shots are heard through the effects mixer (so the effects slider rules them), from one source
// per kind that every turret of that kind shares: a crowd of turrets does not stack a voice each.
TEST_F(SteadyFightTest, TurretShotsShareOneSourcePerKindOnTheEffectsMixer) {
    ASSERT_NE(level, nullptr) << "the survival level did not start";
    tw.Step(240);
    HoldEnemies(16);
    ASSERT_NE(AudioManager::instance, nullptr);
    engine::AudioMixerGroup* effects = &AudioManager::instance->sfxAudioMixer->master();
    std::vector<ZombieTypes::ZombieShooter*> turrets;
    world().FindComponents(turrets);
    std::map<bool, std::set<engine::AudioSource*>> sources; // by "fires missiles"
    for (ZombieTypes::ZombieShooter* turret : turrets) {
        ASSERT_FALSE(turret->guns.empty());
        for (Gun* gun : turret->guns)
            sources[gun->shootablePrefab->name == "Missile"].insert(gun->audioSource);
    }
    ASSERT_EQ(sources.size(), 2u) << "both kinds of turret are in the fight";
    for (auto& [missiles, kind] : sources) {
        ASSERT_EQ(kind.size(), 1u) << (missiles ? "missile launchers" : "shooters");
        engine::AudioSource* source = *kind.begin();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->outputAudioMixerGroup(), effects);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), missiles ? "Missile_Launch" : "Enemy_Shot");
    }
    engine::AudioSource* shot = *sources[false].begin();
    bool heard = false;
    for (int i = 0; i < 600 && !heard; ++i) {
        tw.Step();
        heard = shot->isPlaying();
    }
    EXPECT_TRUE(heard);
}

} // namespace
} // namespace voltrun
