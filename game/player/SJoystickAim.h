#pragma once
#include "engine/core/MathUtil.h"
#include "game/player/IState.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

class Player;

namespace States::Player {

/// Aiming with the look stick (battle form and jumps): the robot turns towards the stick's direction and the
/// reticle glides to the ground point reticleDistance ahead of the robot's actual heading. Releasing the stick
/// keeps the last heading.
class SJoystickAim final : public IState {
  public:
    /// Height of the reticle above the ground. [units]
    static constexpr float RETICLE_HEIGHT = 0.05f;
    /// Rate of the reticle's glide towards its target. [per second]
    static constexpr float RETICLE_SPEED = 30.0f;
    /// Rate of the robot's turn towards the stick's direction. [per second]
    static constexpr float TURN_SPEED = 15.0f;

    SJoystickAim(::Player* player, engine::Transform& playerTransform, engine::Rigidbody* rb,
                 engine::Transform* reticle, float reticleDistance);

    void Enter() override {}
    void ExecuteUpdate() override;
    void ExecuteFixedUpdate() override;
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// Last reading of "Look Horizontal". [-1, 1]
    float lookHorizontalInput = 0.0f;
    /// Last reading of "Look Vertical", negated. [-1, 1]
    float lookVerticalInput = 0.0f;
    /// The owning controller (held, not used).
    ::Player* player;
    /// The robot's transform.
    engine::Transform* playerTransform;
    /// The robot's rigid body.
    engine::Rigidbody* rb;
    /// The level's aiming reticle, or null.
    engine::Transform* reticle;
    /// Distance of the reticle ahead of the robot. [units]
    float reticleDistance;
    /// The heading the robot turns towards; kept between visits.
    engine::Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace States::Player
