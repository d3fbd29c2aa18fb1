#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "content/SkinTable.h"
#include "content/robot/RobotTuning.h"
#include "content/weapons/WeaponTemplates.h"
#include "content/weapons/WeaponTuning.h"
#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
class AssetStore;
class Material;
class Texture;
} // namespace engine

namespace content {

/// Everything the player's robot is made of, built once from its models (data/models) and the tuning tables:
/// the robot template (and a display copy for the menus), its skinned material and the seven skin textures, its
/// animation controller, its weapons, the aiming reticle and the interface's round texture.
///
/// The robot template has the hierarchy the game relies on: the root tagged "Player" with its rigid body,
/// animator, Player and PlayerHealth; "Ball" tagged "Player Body" with the body collider; the body bone at
/// "Ball/Armature/B_Root/B_Body", where the assembly mounts the weapon chambers; and the disabled
/// "Jump Trigger". Keep the object in place while anything made from it lives (templates and weapon records
/// point into it); the asset store must outlive it.
class RobotContent {
  public:
    /// Builds everything into assets, with the models of modelDir; throws std::runtime_error naming the model file
    /// when one is missing, damaged or lacks a node the game finds by name.
    RobotContent(engine::AssetStore& assets, const RobotTuning& robot, const WeaponTuning& weapons,
                 const SkinTable& skins, const std::filesystem::path& modelDir);
    RobotContent(const RobotContent&) = delete;
    RobotContent& operator=(const RobotContent&) = delete;

    /// Reads data/robot.json, data/weapons.json and the models of data/models from dataDir and builds; throws
    /// std::runtime_error naming the table or model file when one is missing or malformed.
    static std::unique_ptr<RobotContent> Load(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                              const SkinTable& skins);

    /// The playable robot.
    const engine::Template& robotTemplate() const { return robot_; }
    /// The same model without physics or controls, animated in its ball or battle pose (for the menus).
    const engine::Template& displayTemplate() const { return display_; }
    /// The aiming reticle: a flat ring lying on the ground.
    const engine::Template& reticleTemplate() const { return reticle_; }
    /// The robot's material; its texture property "Texture2D_3D5420BB" shows the skin.
    engine::Material& robotMaterial() const { return *material_; }
    /// One texture per skin, in texture id order.
    const std::vector<const engine::Texture*>& skinTextures() const { return skins_; }
    /// The robot's animation controller.
    const std::shared_ptr<const engine::AnimatorController>& controller() const { return controller_; }
    /// The weapon models and projectiles.
    const WeaponTemplates& weapons() const { return *weapons_; }
    /// One weapon record per weapon, for the player assembly.
    std::vector<Weapon::WeaponInfo> WeaponInfos() const { return weapons_->WeaponInfos(); }
    /// The robot's tuning.
    const RobotTuning& tuning() const { return tuning_; }

  private:
    RobotTuning tuning_;
    engine::Material* material_ = nullptr;
    std::vector<const engine::Texture*> skins_;
    std::shared_ptr<const engine::AnimatorController> controller_;
    std::unique_ptr<WeaponTemplates> weapons_;
    engine::Template robot_;
    engine::Template display_;
    engine::Template reticle_;
};

} // namespace content
