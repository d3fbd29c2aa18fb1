#pragma once
#include <array>
#include <filesystem>
#include <string_view>

#include "engine/core/MathUtil.h"

namespace content {

/// Tuning of the six enemy templates, their projectiles and the robot's two ranges (data/enemies.json).
/// Missing keys keep the defaults below.
struct EnemyTuning {
    /// What every enemy has: health, death, colour.
    struct Common {
        /// Full health. [> 0]
        int maxHealth = 100;
        /// Extra health per level index in Classic levels. [>= 0]
        float levelHealthIncrease = 10.0f;
        /// Seconds from death to deactivation. [>= 0]
        float timeToFinishDeath = 1.2f;
        /// The type's colour (linear RGB) for its impact sparks and its oil spills; the hull is drawn in its model's
        /// "<type> Hull" material (data/models), which the model generator makes from this colour.
        engine::Vec3 colour{0.5f};
    };
    /// A melee walker's movement and blows.
    struct Walker {
        Common common;
        /// Agent top speed. [units per second, > 0]
        float speed = 2.5f;
        /// Agent acceleration. [units per second squared, > 0]
        float acceleration = 10.0f;
        /// Agent turn speed. [degrees per second, > 0]
        float angularSpeed = 360.0f;
        /// Agent stopping distance. [units, >= 0]
        float stoppingDistance = 0.6f;
        /// Seconds per blow: the attack clip's length. [> 0]
        float attackInterval = 1.0f;
    };
    /// A summoner's cycle.
    struct Summoner {
        Common common;
        /// Wait before each group. [seconds, >= 0]
        float groupSpawnInterval = 6.0f;
        /// Wait before each summon of a group. [seconds, >= 0]
        float individualSpawnInterval = 0.6f;
        /// Spawn points around the summoner (one summon each per group). [0, 8]
        int spawnPoints = 2;
    };
    /// A stationary shooter and its gun.
    struct Shooter {
        Common common;
        /// Seconds between shots. [> 0]
        float fireDelay = 1.5f;
        /// Projectiles in the gun's pool. [>= 1]
        int poolSize = 4;
        /// Turning rate toward the robot. [per second, >= 0]
        float rotateSpeed = 3.0f;
    };
    /// The missile.
    struct MissileTuning {
        /// Flight speed. [units per second, > 0]
        float shootForce = 9.0f;
        /// Seconds of straight lift-off. [>= 0]
        float liftOffTime = 0.8f;
        /// Seconds a missile that never lands lives. [> 0]
        float lifeTime = 6.0f;
        /// Radius of the blast volume. [units, > 0]
        float blastRadius = 1.8f;
        /// Upward tilt of the launch tubes. [degrees, 0 to 89]
        float launchPitch = 55.0f;
    };

    Walker creeper{{100, 10.0f, 1.2f, {0.35f, 0.8f, 0.3f}}, 2.2f, 8.0f, 300.0f, 0.6f, 1.1f};
    Walker chaser{{70, 8.0f, 1.0f, {0.9f, 0.25f, 0.2f}}, 4.2f, 14.0f, 480.0f, 0.6f, 0.8f};
    Summoner creeperSummoner{{220, 20.0f, 1.5f, {0.3f, 0.6f, 0.25f}}, 6.0f, 0.6f, 2};
    Summoner chaserSummoner{{200, 20.0f, 1.5f, {0.75f, 0.2f, 0.25f}}, 7.0f, 0.5f, 2};
    Shooter shooter{{150, 15.0f, 1.2f, {0.95f, 0.6f, 0.15f}}, 1.4f, 4, 3.0f};
    Shooter missiler{{170, 15.0f, 1.2f, {0.25f, 0.45f, 0.95f}}, 3.5f, 3, 2.0f};
    MissileTuning missile;
    /// Radius of the robot's alert range ("Zombie Alert"). [units, > attackRange]
    float alertRange = 9.0f;
    /// Radius of the robot's attack range ("Zombie Attack"). [units, > 0]
    float attackRange = 1.5f;
    /// Seconds a blood decal lives is the level tables'; its size here. [units, > 0]
    float bloodSize = 1.6f;

    /// Reads JSON text; throws std::runtime_error naming the key when a value has the wrong type or range.
    static EnemyTuning FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static EnemyTuning FromFile(const std::filesystem::path& file);
};

} // namespace content
