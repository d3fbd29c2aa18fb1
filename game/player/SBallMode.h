#pragma once
#include "engine/anim/NameHash.h"
#include "engine/core/MathUtil.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

namespace States::Player {

/// The rolling ball form: rotation free, the robot rolls at ballMoveSpeed in the direction of the left stick,
/// pressed down by its own extra gravity.
class SBallMode final : public IState {
  public:
    SBallMode(engine::Rigidbody* rb, engine::Animator* animator, float ballMoveSpeed, float gravity);

    void Enter() override;
    void ExecuteUpdate() override;
    void ExecuteFixedUpdate() override;
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The robot's rigid body.
    engine::Rigidbody* rb;
    /// The robot's animation controller.
    engine::Animator* animator;
    /// Rolling speed. [units per second]
    float ballMoveSpeed;
    /// Extra downward acceleration. [units per second squared]
    float gravity;
    /// Last left-stick reading. [-1, 1]
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    /// The move direction: a unit vector on the ground plane, or zero.
    engine::Vec3 ballVelocity{0.0f};

    static constexpr int BALL_MODE = engine::NameHash("BallMode");
};

} // namespace States::Player
