#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/ZombieType.h"

namespace content {

/// Tuning shared by every level (data/levels.json): the level manager's cap and count-down, the pool sizes, and
/// the classic and survival modes' medal, XP and wave tuning. Each level's arena and enemy layouts are in
/// data/levels/level_N.json (LevelLayout).
struct LevelTables {
    /// The pool of one enemy type.
    struct ZombiePool {
        ZombieType zombieType = ZombieType::Creeper;
        int poolAmount = 10;
        int additionalPoolAmount = 5;
    };
    /// The blood-decal pool.
    struct BloodPool {
        int maxAmount = 20;
        int minPoolAmount = 5;
        /// Seconds a decal lives. [> 0]
        float lifeTime = 4.0f;
    };

    /// Base cap on living enemies, its increase per level index, and the count-down in seconds.
    int maxSpawnableEnemies = 12;
    float levelMaxEnemiesIncrease = 0.0f;
    float countdownTime = 3.0f;
    std::vector<ZombiePool> zombiePools;
    BloodPool bloodPool;

    /// Classic tuning: medal time factors and the XP formula's terms.
    float goldTimeFactor = 0.75f;
    float bronzeTimeFactor = 1.5f;
    int baseXp = 100;
    int levelVariantXp = 20;
    float levelXpFactor = 0.5f;

    /// Survival tuning: XP per enemy, seconds per wave, and the refill period in waves.
    float xpMultiplier = 1.5f;
    int maxWaveTime = 45;
    int refillHealthWave = 5;

    /// The enemy type with this name ("Creeper" ... "Missiler"); throws std::runtime_error for another name.
    static ZombieType ParseZombieType(std::string_view name);

    /// Reads JSON text; throws std::runtime_error naming the problem.
    static LevelTables FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static LevelTables FromFile(const std::filesystem::path& file);
};

} // namespace content
