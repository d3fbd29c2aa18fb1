#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/enemies/EnemyTuning.h"
#include "engine/core/Template.h"
#include "game/levels/ZombieType.h"

namespace engine {
class AnimatorController;
class AssetStore;
class Material;
} // namespace engine

namespace content {

/// The six enemy templates, their looks read from the models of data/models, each recognisable by shape and colour: the squat green
/// Creeper and the tall red Chaser (melee walkers on agents), their two summoner towers crowned with a ring,
/// the orange Shooter turret with one barrel and the blue Missiler with two raised launch tubes. Also the
/// missile, the blood decal with one material per type, and the robot's two ranges.
///
/// Every enemy root is tagged "Zombie Agent" on the Enemy layer with its rigid body, collider, behaviour,
/// ZombieHealth (with an impact effect) and EnemyTracker; walkers and summoners have an animation controller
/// with "InAlertRange", "InAttackRange" and "Die" (the walkers' attack clip calls "DealMeleeDamage"). Templates
/// are stored active. The asset store and the enemy bullet template must outlive every object made here.
class EnemyTemplates {
public:
    /// Builds everything into assets with the models of modelDir; enemyBullet is the shooters' projectile (tagged
    /// "Zombie Bullet"). Throws std::runtime_error naming the model file when one is missing, damaged or lacks a
    /// node the game finds by name ("Body", the summoners' "Body/Ring", the shooters' barrels and spawn points).
    EnemyTemplates(engine::AssetStore& assets, const EnemyTuning& tuning, const engine::Template& enemyBullet,
                   const std::filesystem::path& modelDir);
    EnemyTemplates(const EnemyTemplates&) = delete;
    EnemyTemplates& operator=(const EnemyTemplates&) = delete;

    /// The template of an enemy type.
    const engine::Template& Enemy(ZombieType type) const { return enemies_[static_cast<std::size_t>(type)]; }
    /// The Missiler's projectile.
    const engine::Template& missile() const { return missile_; }
    /// A blood decal (a flat quad with a BloodQuad).
    const engine::Template& bloodDecal() const { return blood_; }
    /// The decal material of each enemy type, by type value.
    const std::vector<engine::Material*>& bloodMaterials() const { return bloodMaterials_; }
    /// The robot's alert and attack ranges, following the robot.
    const engine::Template& ranges() const { return ranges_; }
    /// The walkers' and summoners' animation controllers.
    const std::shared_ptr<const engine::AnimatorController>& walkerController(ZombieType type) const;
    const std::shared_ptr<const engine::AnimatorController>& summonerController() const { return summonerController_; }
    /// The tuning the templates were built with.
    const EnemyTuning& tuning() const { return tuning_; }

private:
    EnemyTuning tuning_;
    std::shared_ptr<const engine::AnimatorController> creeperController_;
    std::shared_ptr<const engine::AnimatorController> chaserController_;
    std::shared_ptr<const engine::AnimatorController> summonerController_;
    std::array<engine::Template, 6> enemies_;
    engine::Template missile_;
    engine::Template blood_;
    engine::Template ranges_;
    std::vector<engine::Material*> bloodMaterials_;
};

} // namespace content
