#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/weapons/ShootableQueue.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class AudioSource;
class ParticleEffect;
struct Template;
class Transform;
} // namespace engine

namespace Shootables {
class Shootable;
}

class AudioManager;
class WeaponOwner;

/// Base of every weapon, the robot's and the enemies': its configuration and its pool of projectiles.
///
/// No projectile is made or destroyed during play. The weapon instantiates its projectiles once, keeps the idle
/// ones deactivated under the pool parent, hands out the oldest idle one (GetNextShootable) and takes each one
/// back (ShootableHit). An enemy weapon, configured by its template, fills its pool when it is first enabled;
/// a player weapon is configured by SetUpWeapon and fills its pool on its first frame. The pool never grows:
/// when every projectile is out, GetNextShootable gives none and the caller tries again on a later frame.
class Weapon : public engine::Component {
  public:
    using WeaponName = ::WeaponName;

    /// Which weapon component a weapon record asks for.
    enum class Type : int {
        Gun = 0,
        Sword = 1,
        OtherWeapon = 2,
    };

    /// One weapon as the player assembly mounts it (authored, one per weapon name).
    struct WeaponInfo {
        /// The weapon this record describes.
        WeaponName weaponName = WeaponName::Blaster;
        /// Which weapon component is added for it.
        Type type = Type::Gun;
        /// The weapon's model for the robot's left side (not owned).
        const engine::Template* leftGunChamber = nullptr;
        /// The weapon's model for the robot's right side (not owned).
        const engine::Template* rightGunChamber = nullptr;
        /// The projectile template; its root carries a Shootable (not owned).
        const engine::Template* shootablePrefab = nullptr;
        /// Projectiles in the pool. [>= 0]
        int shootablePoolSize = 0;
        /// Authored delay between shots; player weapons use the upgraded value instead. [seconds, > 0]
        float fireDelay = 0.5f;
        /// Muzzle effect template, or null (not owned).
        const engine::Template* shotParticleSystem = nullptr;
        /// Not used by the assembly (player weapons play their sounds through the audio manager).
        engine::AudioSource* audioSource = nullptr;
    };

    /// Most projectiles one pool is made with; a larger authored size is cut to this.
    static constexpr int MAX_POOL_SIZE = 1024;

    /// True for the player's weapons (set by SetUpWeapon when given a player).
    bool isPlayer = false;
    /// The robot carrying this weapon; null for enemy weapons (not owned).
    WeaponOwner* player = nullptr;
    /// Where projectiles start, with the orientation they start in (not owned).
    engine::Transform* spawnPoint = nullptr;
    /// Projectiles to make: one for every whole number i >= 0 below it, so a whole n gives n.
    float shootablePoolSize = 0.0f;
    /// The idle projectiles.
    ShootableQueue shootablePool;
    /// The projectile template (not owned).
    const engine::Template* shootablePrefab = nullptr;
    /// Parent of the idle projectiles; null keeps them at the top of the scene (not owned).
    engine::Transform* shootablePoolParent = nullptr;
    /// Time between shots. [seconds of game time, > 0]
    float fireDelay = 0.5f;
    /// Muzzle effect played on each shot, or null (not owned).
    engine::ParticleEffect* shotParticleSystem = nullptr;
    /// Shot sound of enemy weapons, or null (not owned).
    engine::AudioSource* audioSource = nullptr;
    /// The game-wide audio manager, taken on creation (may be null).
    AudioManager* audioManager = nullptr;
    /// Which weapon this is (player weapons).
    WeaponName weaponName = WeaponName::Blaster;
    /// Whether this weapon plays the player's shot sound.
    bool canPlayAudio = false;
    /// False while the weapon waits between shots.
    bool canShoot = true;
    /// The weapon may fire only while true.
    bool isAlive = false;
    /// True until the weapon is enabled for the first time.
    bool firstEnable = true;

    /// One shot (a gun) or drawing the blade (a sword).
    virtual void Fire() = 0;

    /// Configures a player weapon (player given) or any weapon from a record: stores the record's values, places
    /// its muzzle effect under the spawn point and, for a player weapon, takes the upgraded fire delay from the
    /// progress model.
    void SetUpWeapon(const WeaponInfo& weaponInfo, engine::Transform* spawnPoint,
                     engine::Transform* shootablePoolParent, bool canPlayAudio, WeaponOwner* player = nullptr);
    /// Lets the weapon fire.
    void ActivateWeapon() { isAlive = true; }
    /// Stops the weapon from firing.
    void DeactivateWeapon() { isAlive = false; }
    /// Takes the oldest idle projectile out of the pool; null when every projectile is out.
    Shootables::Shootable* GetNextShootable();
    /// Takes a projectile back: deactivated, under the pool parent, at the tail of the pool. The one way back to
    /// the pool for every projectile, hit or not; a projectile already in the pool is left where it is.
    void ShootableHit(Shootables::Shootable& shootable);

    /// Projectiles this weapon made.
    int createdCount() const { return static_cast<int>(created_.size()); }
    /// Projectiles idle in the pool.
    int pooledCount() const { return static_cast<int>(shootablePool.Count()); }
    /// Every projectile this weapon made, in pool order of creation.
    const std::vector<Shootables::Shootable*>& shootables() const { return created_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;

  protected:
    /// Makes the projectiles: instantiates shootablePrefab under the pool parent and queues each one inactive.
    void SetupUpShootablePool();

  private:
    std::vector<Shootables::Shootable*> created_;
};
