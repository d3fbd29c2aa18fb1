#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/enemies/ZombieBase.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/ZombieType.h"
#include "game/player/PlayerHealth.h"

namespace voltrun {

/// A quiet world for a benchmark: no console log, settings in memory and a fresh data folder of its own (folder, in the
/// temporary directory), so that no earlier run's record changes what is measured.
inline engine::EngineConfig QuietConfig(std::uint64_t seed, const std::string& folder) {
    engine::SetConsoleLogging(false);
    engine::EngineConfig c;
    c.seed = seed;
    c.memorySettings = true;
    c.dataDir = std::filesystem::temp_directory_path() / folder;
    c.configDir = c.dataDir;
    std::filesystem::remove_all(c.dataDir);
    return c;
}

/// Tops the level up to count living enemies of the kinds in mix, taken in turn and placed at random within 11 m
/// of the centre, then keeps the robot alive. toughen(ZombieHealth&) makes each enemy one that does not die;
/// frame() runs one frame of the game between rounds of spawning.
template <class Toughen, class Frame>
void HoldEnemies(engine::Engine& world, LevelManagerBase& level, std::span<const ZombieType> mix, int count,
                 Toughen toughen, Frame frame) {
    level.maxSpawnableEnemies = count;
    engine::Random& random = world.random();
    std::size_t next = 0;
    for (int f = 0; f < 4000 && level.CurrZombiesSpawned() < count; ++f) {
        for (int tries = 0; tries < 8 && level.CurrZombiesSpawned() < count; ++tries) {
            engine::GameObject* z = level.TrySpawnEnemy(mix[next++ % mix.size()]);
            if (!z) continue;
            const engine::Vec3 at(random.Range(-11.0f, 11.0f), 0.0f, random.Range(-11.0f, 11.0f));
            z->transform().SetPosition(at);
            z->SetActive(true);
            if (auto* base = z->GetComponent<ZombieBase>()) base->StartGame();
            if (auto* health = z->GetComponent<ZombieHealth>()) toughen(*health);
        }
        frame();
    }
    if (engine::GameObject* robot = world.FindWithTag("Player"))
        if (auto* health = robot->GetComponent<PlayerHealth>()) health->currHealth = 1000000000;
}

} // namespace voltrun
