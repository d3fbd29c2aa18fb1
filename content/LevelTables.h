#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/levels/ZombieType.h"

namespace content {

/// Tuning and layouts of the levels (data/levels.json): the level manager's cap and count-down, the pool
/// sizes, the classic levels with their variants (Silver time and enemy combo) and the survival levels with
/// their spawn data and spawn points.
struct LevelTables {
    /// A fixed spawner of a classic enemy combo: numZombies enemies of one type on one spot.
    struct Spawner {
        ZombieType zombieType = ZombieType::Creeper;
        int numZombies = 1;
        engine::Vec3 position{0.0f};
        /// Heading in degrees about the vertical axis.
        float rotationY = 0.0f;
    };
    /// One classic variant: its Silver time and its enemy combo.
    struct Variant {
        /// Seconds. [> 0]
        int silverTimeSeconds = 60;
        std::vector<Spawner> spawners;
    };
    /// A classic level: its variants indexed by variant index.
    struct ClassicLevel {
        std::vector<Variant> levelVariants;
    };
    /// Which enemy type a survival level sends, and how fast its number grows (wave ÷ interval).
    struct SpawnData {
        ZombieType zombieType = ZombieType::Creeper;
        /// [>= 1]
        int spawnIncreaseInterval = 1;
    };
    /// A survival level's spawn data and its four groups of spawn points.
    struct SurvivalLevel {
        std::vector<SpawnData> spawnData;
        std::vector<engine::Vec3> spawnPointsA, spawnPointsB, spawnPointsC, spawnPointsD;
    };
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
    std::vector<ClassicLevel> classicLevels;

    /// Survival tuning: XP per enemy, seconds per wave, and the refill period in waves.
    float xpMultiplier = 1.5f;
    int maxWaveTime = 45;
    int refillHealthWave = 5;
    std::vector<SurvivalLevel> survivalLevels;

    /// The enemy type with this name ("Creeper" ... "Missiler"); throws std::runtime_error for another name.
    static ZombieType ParseZombieType(std::string_view name);
    /// The name of an enemy type.
    static const char* ZombieTypeName(ZombieType type);

    /// Reads JSON text; throws std::runtime_error naming the problem.
    static LevelTables FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static LevelTables FromFile(const std::filesystem::path& file);
};

} // namespace content
