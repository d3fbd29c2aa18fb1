#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/levels/ZombieType.h"

namespace content {

/// One level's own file (data/levels/level_<index>.json): its arena, where the robot starts, the enemy combo
/// and Silver time of every classic variant the mode plays, and, for levels with a survival mode, the survival
/// spawn data and spawn points.
///
/// Loading checks what the game relies on and throws std::runtime_error naming the file and the entry: an
/// unknown enemy type, a spawner or spawn point outside the arena or inside an obstacle, a played variant
/// missing, a growth interval below 1, a spawn group used without points, a wave time or refill interval
/// below 1.
struct LevelLayout {
    /// The variants the classic mode plays, in unlocking order.
    static constexpr std::array<int, 6> PLAYED_VARIANTS{0, 2, 3, 5, 6, 8};
    /// Variant slots of a classic level (0 to 8); the ones between the played variants have no combo.
    static constexpr int VARIANT_SLOTS = 9;

    /// A block standing on the floor (a crate, a pillar): centre on the floor plane and size. [units]
    struct Obstacle {
        engine::Vec2 center{0.0f};
        engine::Vec3 size{1.0f};
    };
    /// numZombies enemies of one type on one spot of a classic combo.
    struct Spawner {
        ZombieType zombieType = ZombieType::Creeper;
        int numZombies = 1;
        engine::Vec3 position{0.0f};
        /// Heading in degrees about the vertical axis.
        float rotationY = 0.0f;
    };
    /// A classic variant: its Silver time and its enemy combo.
    struct Variant {
        int silverTimeSeconds = 60;
        std::vector<Spawner> spawners;
    };
    /// A survival level's spawn data and spawn points, with optional overrides of the wave timings.
    struct Survival {
        struct Entry {
            ZombieType zombieType = ZombieType::Creeper;
            int spawnIncreaseInterval = 1;
        };
        std::vector<Entry> spawnData;
        std::vector<engine::Vec3> spawnPointsA, spawnPointsB, spawnPointsC, spawnPointsD;
        std::optional<int> maxWaveTime;
        std::optional<int> refillHealthWave;
    };

    /// Shown name of the level.
    std::string name;
    /// Floor size along x and z, centred on the origin. [units, > 4]
    engine::Vec2 arenaSize{30.0f};
    /// Height of the walls round the floor. [units, > 0]
    float wallHeight = 1.5f;
    /// Colours of the floor, the walls and the obstacles (linear RGB).
    engine::Vec3 floorColour{0.3f}, wallColour{0.5f}, obstacleColour{0.4f};
    /// Blocks on the floor.
    std::vector<Obstacle> obstacles;
    /// Where the robot starts: its ball's centre.
    engine::Vec3 playerStart{0.0f, 0.5f, 0.0f};
    /// Classic variants by variant index (the played ones at least).
    std::map<int, Variant> variants;
    /// Present for levels with a survival mode.
    std::optional<Survival> survival;

    /// True when a point on the floor lies inside the walls (with margin to spare) and outside every obstacle.
    bool IsOpenFloor(const engine::Vec3& point, float margin = 0.5f) const;

    /// Reads JSON text; fileName names the file in the messages.
    static LevelLayout FromJson(std::string_view text, const std::string& fileName);
    /// Reads a file; throws std::runtime_error naming it when it cannot be read or fails a check.
    static LevelLayout FromFile(const std::filesystem::path& file);
    /// The file of a level index in a data folder: dataDir/levels/level_<index>.json.
    static std::filesystem::path FileOf(const std::filesystem::path& dataDir, int levelIndex);
};

} // namespace content
