#pragma once
#include <filesystem>
#include <string_view>

namespace content {

/// Tuning of the robot's weapons and their projectiles (data/weapons.json). Fire delays here are the authored
/// fallbacks; the robot's guns use the upgraded delays of the progress tables.
struct WeaponTuning {
    /// A bullet: its flight and its life.
    struct BulletTuning {
        /// Flight speed. [units per second, > 0]
        float speed = 28.0f;
        /// Seconds a shot that hits nothing lives. [> 0]
        float lifeTime = 1.0f;
        /// Seconds from a hit to the return to the pool. [>= 0]
        float finishShotTime = 0.5f;
        /// Radius of the contact sphere. [units, > 0]
        float radius = 0.18f;
    };
    /// A grenade: its launch, its arc and its blast.
    struct GrenadeTuning {
        /// Launch impulse along the barrel. [newton seconds, > 0]
        float shootForce = 10.0f;
        /// Extra downward acceleration in flight. [units per second squared, >= 0]
        float gravity = 6.0f;
        /// Seconds a grenade that never lands lives. [> 0]
        float lifeTime = 3.0f;
        /// Radius of the explosion volume. [units, > 0]
        float blastRadius = 2.2f;
        /// Radius of the grenade's body. [units, > 0]
        float radius = 0.14f;
        /// Upward tilt of the launcher's barrel. [degrees, 0 to 80]
        float launchPitch = 30.0f;
    };
    /// The sabre's blade.
    struct BladeTuning {
        /// Length of the blade in front of its barrel. [units, > 0]
        float length = 1.4f;
        /// Thickness of the blade. [units, > 0]
        float width = 0.14f;
    };
    /// Pool size and authored fire delay of one weapon.
    struct WeaponEntry {
        /// Projectiles per pool. [>= 1]
        int poolSize = 1;
        /// Authored delay between shots. [seconds, > 0]
        float fireDelay = 0.5f;
    };

    WeaponEntry blaster{12, 0.3f};
    BulletTuning bullet;
    WeaponEntry grenadeLauncher{6, 1.2f};
    GrenadeTuning grenade;
    WeaponEntry litSabre{1, 0.6f};
    BladeTuning blade;

    /// Reads JSON text; missing keys keep the defaults above. Throws std::runtime_error naming the key when a
    /// value has the wrong type or lies outside its range.
    static WeaponTuning FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static WeaponTuning FromFile(const std::filesystem::path& file);
};

} // namespace content
