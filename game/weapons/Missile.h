#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"
#include "game/weapons/Shootable.h"

namespace engine {
class Collider;
class Image;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
class Transform;
} // namespace engine

namespace Shootables {

/// The homing missile of the Missiler's gun. It lifts off straight along its launch direction for liftOffTime,
/// then fixes a point on the ground under the robot, shows a target marker there that fills as it closes in,
/// and flies straight at that point (it does not follow the robot after that, so the robot can dodge). On
/// touching the ground, a wall or the robot it stops, shows its impact and switches its blast volume (tagged
/// "Zombie Missile") on for 0.1 seconds; it goes back to its gun's pool half a second after the impact.
///
/// It moves by its transform each frame; its kinematic body and solid collider serve only to report the
/// collisions.
class Missile : public Shootable {
public:
    /// Height of the fixed target point above zero. [units]
    static constexpr float TARGET_HEIGHT = 0.04f;
    /// Seconds the blast volume stays on after the impact.
    static constexpr float BLAST_TIME = 0.1f;
    /// Seconds from the end of the blast to the return to the pool.
    static constexpr float RETURN_DELAY = 0.4f;

    /// Template setting: flight speed in both phases. [units per second]
    float shootForce = 8.0f;
    /// Template setting: the blast volume, on only for BLAST_TIME after an impact (not owned).
    engine::Collider* impactRangeCollider = nullptr;
    /// Template setting: the target marker, a world-space interface object (not owned).
    engine::Transform* targetCanvas = nullptr;
    /// Template setting: the marker's image; its fill shows how close the missile is (not owned).
    engine::Image* targetImage = nullptr;
    /// Template setting: played on impact (not owned; may be null).
    engine::ParticleEffect* impactParticleSystem = nullptr;
    /// Seconds of game time of the lift-off phase. [>= 0]
    float liftOffTime = 2.0f;
    /// The missile's rigid body, fetched on creation.
    engine::Rigidbody* rb = nullptr;
    /// The robot's transform (tag "Player"), found on creation for an enemy missile.
    engine::Transform* target = nullptr;
    /// The fixed target point of the current flight.
    engine::Vec3 currTargetPos{0.0f};
    /// True from impact until the next shot; stops all flight.
    bool hitGround = false;
    /// False during lift-off, true once the target point is fixed.
    bool canSeekTarget = false;
    /// The missile's visible body, fetched on creation.
    engine::MeshRenderer* meshRenderer = nullptr;
    /// Distance to the target point when it was fixed. [units]
    float peakDistance = 0.0f;

    void OnFrameStep() override;
    void OnCollision(engine::Collision& collision) override;

protected:
    void Initialize() override;
    void ExecuteShot() override;

private:
    void HitSomething();
    engine::Routine LiftOff();
    engine::Routine FinishShot();
};

} // namespace Shootables
