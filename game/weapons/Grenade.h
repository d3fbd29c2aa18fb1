#pragma once
#include "engine/core/Routine.h"
#include "game/weapons/Shootable.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
} // namespace engine

namespace Shootables {

/// A grenade of the player's launcher. Launched by one impulse, it flies under physics with extra gravity and
/// explodes when it lands on the ground or an enemy ("Zombie Agent") enters its trigger volume; walls do not set
/// it off. Exploding switches on its explosion volume (tagged "Grenade", which enemies react to) for the
/// 0.5 seconds until it goes back to its pool.
class Grenade : public Shootable {
  public:
    /// Time from the explosion to the return to the pool. [seconds of game time]
    static constexpr float FINISH_SHOT_TIME = 0.5f;

    /// Authored size of the launch impulse along the grenade's forward axis. [newton seconds]
    float shootForce = 10.0f;
    /// Authored extra downward acceleration in flight. [units per second squared, >= 0]
    float gravity = 0.0f;
    /// The explosion volume: a trigger, off in flight, on after the explosion (not owned).
    engine::Collider* impactRangeCollider = nullptr;
    /// Played at the explosion, or null (not owned).
    engine::ParticleEffect* explosionParticleSystem = nullptr;
    /// The grenade's rigid body, looked up on creation.
    engine::Rigidbody* rb = nullptr;
    /// True from the explosion until the next shot.
    bool hitGround = false;
    /// The grenade's visible mesh, looked up on creation.
    engine::MeshRenderer* meshRenderer = nullptr;

    void OnPhysicsStep() override;
    void OnCollision(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void Initialize() override;
    void ExecuteShot() override;

  private:
    void HitSomething();
    engine::Routine FinishShot();
};

} // namespace Shootables
