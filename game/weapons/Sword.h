#pragma once
#include "game/weapons/Weapon.h"

namespace engine {
class GameObject;
}

/// The player's sabre: instead of firing, it draws a blade (a projectile from its pool that stays attached to
/// the spawn point) while the robot is in battle form and sheathes it when the robot rolls up into a ball.
/// The blade is drawn in the first frame step after the form changes; drawing and sheathing play the same sound.
class Sword : public Weapon {
  public:
    /// True while the blade is out.
    bool isFiring = false;
    /// The blade that is out (the last one drawn), or null (not owned).
    Shootables::Shootable* swordShootable = nullptr;
    /// The blade's object, or null (not owned).
    engine::GameObject* swordGO = nullptr;

    /// Draws the blade: the sound, the next blade from the pool attached to the spawn point and launched.
    void Fire() override;
    /// Does nothing; kept for bindings that call it.
    void SetSpawnPointParent() {}

    void OnFrameStep() override;

  private:
    void StopFiring();
};
