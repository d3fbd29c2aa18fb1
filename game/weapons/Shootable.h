#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Weapon;

namespace Shootables {

/// Base of every projectile: it remembers the weapon that fired it and runs its timed life, after which it goes
/// back to that weapon's pool. Sits on the root of each projectile template.
///
/// A projectile is either idle in its weapon's pool (inactive) or out. Returning it deactivates its object,
/// which ends its timed routines, so a life that was cut short by a hit can never return the projectile later
/// while it is out on a newer shot.
class Shootable : public engine::Component {
  public:
    /// Authored: true for the player's projectiles, false for the enemies'.
    bool isPlayerShootable = false;
    /// Authored: seconds of game time a shot lives before it returns by itself; 0 means it never does. [>= 0]
    float lifeTime = 0.0f;
    /// The weapon that fired this projectile last (not owned).
    Weapon* weapon = nullptr;

    /// Called by the weapon right after it placed and activated the projectile: remembers the weapon and, when
    /// the projectile has a life time, starts its life (ExecuteShot, then the return after lifeTime).
    void Shoot(Weapon& firingWeapon);

    /// True while the projectile is idle in its weapon's pool.
    bool isInPool() const { return inPool_; }
    /// Counts the shots of this projectile: a target that meets it with several colliders can tell one shot's
    /// hits from the next shot's.
    std::uint32_t shotNumber() const { return shotNumber_; }

    void OnCreate() override;

  protected:
    /// Run once, when the projectile is made (instantiated into its pool): look up the own components.
    virtual void Initialize() = 0;
    /// Run at the start of each shot's life.
    virtual void ExecuteShot() = 0;
    /// Gives the projectile back to the weapon that fired it, if that weapon still exists.
    void ReturnToWeapon();

  private:
    friend class ::Weapon;

    engine::Routine StartLife();

    std::uint64_t weaponObjectId_ = 0;
    std::uint32_t shotNumber_ = 0;
    bool inPool_ = false;
};

} // namespace Shootables
