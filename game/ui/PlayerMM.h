#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class Texture;
class Transform;
struct Template;
} // namespace engine

/// The robot on the main menu: shows the previewed weapons and skin (PlayerData's preview values) and follows
/// PlayerData::onDataChanged.
///
/// On the first frame one left and one right model of every weapon is made; all left models carry the name of
/// the first entry's left template and all right models the first entry's right name, so that the robot's
/// animations drive whichever models hang from playerBody. The others wait under hiderTransform.
class PlayerMM : public engine::Component {
  public:
    /// One weapon's two models.
    struct WeaponData {
        /// The weapon.
        WeaponName weaponName = WeaponName::Blaster;
        /// Model for the left side (not owned).
        const engine::Template* leftWeapon = nullptr;
        /// Model for the right side (not owned).
        const engine::Template* rightWeapon = nullptr;
        /// The left model made on the first frame.
        engine::GameObject* leftInstance = nullptr;
        /// The right model made on the first frame.
        engine::GameObject* rightInstance = nullptr;
    };

    /// Texture property of the robot's material that shows the skin.
    static constexpr const char* SKIN_TEXTURE_PROPERTY = "Texture2D_3D5420BB";

    /// One entry per weapon.
    std::vector<WeaponData> weaponData;
    /// The robot's animation controller (not owned; may be null).
    engine::Animator* animator = nullptr;
    /// Where the shown weapons hang (not owned).
    engine::Transform* playerBody = nullptr;
    /// The robot's material (not owned).
    engine::Material* playerMaterial = nullptr;
    /// One texture per skin, indexed by texture id (not owned).
    std::vector<const engine::Texture*> playerTextures;
    /// Where the hidden weapons hang (not owned).
    engine::Transform* hiderTransform = nullptr;

    /// Hangs the previewed weapons under playerBody and the rest under hiderTransform, puts the previewed
    /// skin on the material and rebinds the animations.
    void UpdatePlayer();

    /// Sets the time scale to 1, makes the models, then follows onDataChanged and shows the preview.
    void OnFirstFrame() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;
};
