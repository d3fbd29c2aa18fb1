#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/weapons/Weapon.h"

namespace engine {
class Button;
class FollowCamera;
class GameObject;
class Image;
class Material;
struct Template;
class Text;
class Texture;
class Transform;
} // namespace engine

/// Builds the player's robot when the level is created: instantiates the robot template at the start position,
/// wires it to the level's interface, applies the chosen skin, mounts the two weapons of the saved loadout on
/// the robot's body and points the follow camera at it. Everything but the loadout is authored in the level
/// scene; set the fields before the component's creation step (build it inside the scene).
///
/// The assembly runs before the level manager is created: enemies look the robot up by its tag "Player" when
/// they are first enabled, which happens while the level manager fills its pools.
class PlayerCreator : public engine::Component {
  public:
    /// Name of the robot material's texture property that shows the skin.
    static constexpr std::string_view SKIN_TEXTURE_PROPERTY = "Texture2D_3D5420BB";
    /// Path of the body bone the weapon chambers are attached to, from the robot's root.
    static constexpr std::string_view BODY_PATH = "Ball/Armature/B_Root/B_Body";

    /// Parent of the robot in the scene (null: the top of the scene) (not owned).
    engine::Transform* parentTransform = nullptr;
    /// The robot template (not owned).
    const engine::Template* playerPrefab = nullptr;
    /// Where the robot is placed.
    engine::Vec3 startPosition{0.0f};
    /// The robot's material; its skin texture is set to the chosen skin (not owned).
    engine::Material* playerMaterial = nullptr;
    /// One texture per skin, indexed by texture id (not owned).
    std::vector<const engine::Texture*> playerTextures;
    /// The level's aiming reticle (not owned).
    engine::Transform* reticleTransform = nullptr;
    /// The level's on-screen controls (not owned).
    engine::GameObject* mobileControls = nullptr;
    /// The on-screen form-switch button (not owned).
    engine::Button* toggleBallButton = nullptr;
    /// The on-screen jump button (not owned).
    engine::Button* jumpButton = nullptr;
    /// The level's health bar (not owned).
    engine::Image* healthBarImage = nullptr;
    /// The level's health text (not owned).
    engine::Text* healthText = nullptr;
    /// One record per weapon.
    std::vector<Weapon::WeaponInfo> weaponsInfos;
    /// The left weapon, taken from the save record during assembly.
    WeaponName leftWeaponName = WeaponName::Blaster;
    /// The right weapon, taken from the save record during assembly.
    WeaponName rightWeaponName = WeaponName::Blaster;
    /// Pool parent of the left weapon's projectiles (not owned).
    engine::Transform* leftBulletPool = nullptr;
    /// Pool parent of the right weapon's projectiles (not owned).
    engine::Transform* rightBulletPool = nullptr;
    /// The level's follow camera (not owned).
    engine::FollowCamera* camera = nullptr;

    /// The robot built on creation, or null.
    engine::GameObject* robot() const { return robot_; }

    /// The spawn-point path below a chamber for a weapon and side, or empty for a name without one.
    static std::string_view SpawnPointPath(WeaponName weaponName, bool left);

    void OnCreate() override;

  private:
    void MountWeapon(const Weapon::WeaponInfo& info, engine::Transform& body, bool left, bool canPlayAudio);

    engine::GameObject* robot_ = nullptr;
};
