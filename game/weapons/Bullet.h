#pragma once
#include "engine/core/Routine.h"
#include "game/weapons/Shootable.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
} // namespace engine

namespace Shootables {

/// A bullet of the player's blaster or of an enemy's gun. It flies straight along its own forward axis, moved
/// by its transform (its kinematic body only serves contact detection), and stops on a wall or on its target:
/// an enemy ("Zombie Agent") for a player bullet, the robot's body ("Player Body") for an enemy bullet. It
/// deals no damage itself; what it hits reacts to its tag. A stopped bullet vanishes and goes back to its pool
/// after finishShotTime, its collider still live meanwhile.
class Bullet : public Shootable {
  public:
    /// Authored flight speed. [units per second]
    float bulletSpeed = 20.0f;
    /// Time from a hit to the return to the pool. [seconds of game time, >= 0]
    float finishShotTime = 0.5f;
    /// Played when the bullet hits its target (not on walls), or null (not owned).
    engine::ParticleEffect* impactParticleSystem = nullptr;
    /// The bullet's rigid body, looked up on creation.
    engine::Rigidbody* rb = nullptr;
    /// The bullet's visible mesh, looked up on creation.
    engine::MeshRenderer* meshRenderer = nullptr;
    /// True from a hit until the bullet is returned.
    bool hitSomething = false;

    void OnFrameStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void Initialize() override;
    void ExecuteShot() override;

  private:
    void HitSomething();
    engine::Routine FinishShot();
};

} // namespace Shootables
