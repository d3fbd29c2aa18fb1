#pragma once
#include "engine/core/Routine.h"
#include "game/weapons/Weapon.h"

/// A weapon that fires projectiles from its pool on its own, one shot every fire delay, whenever it may: there
/// is no fire button. A player's gun holds fire while its robot is a ball (or jumping); an enemy's gun fires
/// whenever it is alive, starting after a random part of its delay. The player's shots are counted for the run
/// summary (engine::RunInfo, SHOTS_KEY).
class Gun : public Weapon {
  public:
    /// Run summary key counting the shots of the player's guns.
    static constexpr const char* SHOTS_KEY = "shots";

    /// One shot: the sound, the muzzle effect, the next projectile placed at the spawn point and launched, then
    /// the wait for the next shot. A shot with every projectile out is skipped and tried again next frame.
    void Fire() override;
    /// Lets the gun fire; an enemy gun first waits a random time between 0 and its fire delay, so enemies that
    /// come alive together do not fire in step. (Callers holding a Weapon reach the plain activation.)
    void ActivateWeapon();

    void OnFrameStep() override;

  private:
    engine::Routine WaitForNextShot();
    engine::Routine WaitToStartShooting();
};
