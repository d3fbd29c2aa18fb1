#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Gradient.h"

namespace engine {
class Image;
class Material;
class Text;
} // namespace engine

class AudioManager;
class Player;
namespace Shootables {
class Shootable;
}

/// The robot's health: the three kinds of damage enemies deal, the level's health bar and text, the flash of
/// the robot's material on every hit, and the robot's death at zero.
///
/// Every hit counts (there is no invulnerability time). Enemy bullets ("Zombie Bullet") and missile blasts
/// ("Zombie Missile") hit through trigger contacts with the robot; melee blows arrive through TakeMeleeDamage.
/// One shot hits once: the robot meets a projectile with its body and, in the air, with its jump trigger too,
/// and the second contact of the same shot is not a second hit.
/// Nothing revives the robot within a level.
class PlayerHealth : public engine::Component {
  public:
    /// Kinds of hits.
    enum class DamageType : int {
        Melee = 0,
        Rocket = 1,
        Missile = 2,
    };

    /// Health points one hit of each kind removes (authored).
    struct DamageData {
        /// A melee enemy's blow.
        int zombieMelee = 10;
        /// An enemy bullet (tag "Zombie Bullet").
        int zombieBullet = 5;
        /// An enemy missile's blast (tag "Zombie Missile").
        int zombieMissile = 20;
    };

    /// Damage per hit kind (authored).
    DamageData damageData;
    /// The level's health bar: fill amount and colour (not owned; may be null).
    engine::Image* healthBarImage = nullptr;
    /// The level's health text (not owned; may be null).
    engine::Text* healthText = nullptr;
    /// Colour of the bar by health fraction, 0 empty to 1 full (authored).
    engine::Gradient healthGradient;
    /// Full health; replaced on the first frame by the upgraded value. [> 0]
    int maxHealth = 100;
    /// The robot's material, whose emission flashes on a hit (not owned; may be null).
    engine::Material* playerMaterial = nullptr;
    /// Name of the material's float property that is flashed (authored).
    std::string emissionPropertyName;
    /// The property's normal value (authored).
    float defaultEmission = 0.0f;
    /// The property's value during a flash (authored).
    float flashEmission = 1.0f;
    /// Length of a flash. [seconds of game time, >= 0]
    float flashTime = 0.1f;
    /// The robot's controller, taken on the first frame.
    Player* player = nullptr;
    /// The game-wide audio manager, taken on the first frame (may be null).
    AudioManager* audioManager = nullptr;
    /// Current health points, 0 to maxHealth.
    int currHealth = 100;
    /// False from the killing hit on.
    bool isAlive = true;

    /// Hands over the level's health bar and text (the assembly does this before the first frame).
    void SetUpPlayerHealth(engine::Image* healthBar, engine::Text* healthLabel);
    /// A melee enemy's blow landed (nothing once dead).
    void TakeMeleeDamage();
    /// Restores full health and the full bar; does not revive.
    void RefillHealth();
    /// Takes one hit of a kind: sound, health, flash, and the death at zero. Nothing once dead; a value outside
    /// the enumeration throws std::invalid_argument naming "damageType".
    void TakeDamage(DamageType damageType);

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    /// One shot that has hit: the projectile and its shot number.
    struct ShotHit {
        const Shootables::Shootable* shot = nullptr;
        std::uint32_t number = 0;
    };
    /// Enough for every enemy projectile that can overlap the robot at once.
    static constexpr std::size_t REMEMBERED_HITS = 16;

    /// True the first time a contact of this projectile's current shot arrives; later contacts of it are false.
    bool IsNewHit(const engine::GameObject& source);
    void UpdateHealthUI();
    void ShowHealth(float fraction);
    engine::Routine PlayFlashEffect();

    std::array<ShotHit, REMEMBERED_HITS> recentHits_{};
    std::size_t nextHit_ = 0;
};
