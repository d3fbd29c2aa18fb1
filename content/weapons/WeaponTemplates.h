#pragma once
#include <filesystem>
#include <vector>

#include "content/weapons/WeaponTuning.h"
#include "engine/core/Template.h"
#include "game/weapons/Weapon.h"

namespace engine {
class AssetStore;
class Material;
} // namespace engine

namespace content {

/// The robot's weapon models and everything they fire, built from the models of data/models: the left and right chamber of
/// each weapon (with its "Spawn Point" at the path the assembly looks for), the blaster bolt, the grenade with
/// its explosion volume, the sabre blade, the muzzle flash and an enemy bolt for the shooting enemies.
///
/// Templates keep plain pointers to meshes and materials of the asset store, which must outlive every object
/// made from them.
class WeaponTemplates {
  public:
    /// Builds the templates with the models of modelDir; housingMaterial (the robot's skinned material, not owned;
    /// null: the models' own "Chamber Housing") covers the chambers. Throws std::runtime_error naming the model
    /// file when one is missing, damaged or lacks a spawn point.
    WeaponTemplates(engine::AssetStore& assets, const WeaponTuning& tuning, engine::Material* housingMaterial,
                    const std::filesystem::path& modelDir);
    // The weapon records point at the chamber templates held here.
    WeaponTemplates(const WeaponTemplates&) = delete;
    WeaponTemplates& operator=(const WeaponTemplates&) = delete;

    /// The player's blaster bolt, tagged "Bullet".
    const engine::Template& bullet() const { return bullet_; }
    /// An enemy bolt, tagged "Zombie Bullet": it passes through enemies and stops on the robot's body.
    const engine::Template& enemyBullet() const { return enemyBullet_; }
    /// The player's grenade; its explosion volume is tagged "Grenade".
    const engine::Template& grenade() const { return grenade_; }
    /// The sabre's blade, tagged "Light Sabre", with no life time.
    const engine::Template& blade() const { return blade_; }
    /// The flash played at a gun's muzzle on each shot.
    const engine::Template& muzzleFlash() const { return muzzleFlash_; }
    /// The model of a weapon for the robot's left or right side.
    const engine::Template& chamber(WeaponName weaponName, bool left) const;

    /// One record per weapon, in WeaponName order, for the player assembly.
    std::vector<Weapon::WeaponInfo> WeaponInfos() const;

    /// The tuning the templates were built with.
    const WeaponTuning& tuning() const { return tuning_; }

  private:
    WeaponTuning tuning_;
    engine::Template bullet_;
    engine::Template enemyBullet_;
    engine::Template grenade_;
    engine::Template blade_;
    engine::Template muzzleFlash_;
    engine::Template chambers_[3][2];
};

} // namespace content
