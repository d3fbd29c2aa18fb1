#pragma once
#include "engine/anim/NameHash.h"
#include "engine/core/MathUtil.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class Camera;
class Rigidbody;
class Transform;
} // namespace engine

namespace States::Player {

/// The walking battle form: the robot stands upright (rotation locked, no spin) and walks at normalMoveSpeed
/// in the direction of the left stick; the animation's walking input is the stick relative to the camera,
/// expressed in the robot's own frame.
class SBattleMode final : public IState {
  public:
    /// A state driving rb and animator; the scene's main camera is taken now (its absence reads as a camera
    /// looking down the world -X axis).
    SBattleMode(engine::Transform& playerTransform, engine::Rigidbody* rb, engine::Animator* animator,
                float normalMoveSpeed, float gravity);

    void Enter() override;
    void ExecuteUpdate() override;
    void ExecuteFixedUpdate() override;
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The scene's main camera at construction, or null.
    engine::Camera* mainCamera = nullptr;
    /// The robot's transform.
    engine::Transform* playerTransform;
    /// The robot's rigid body.
    engine::Rigidbody* rb;
    /// The robot's animation controller.
    engine::Animator* animator;
    /// Last computed "Walking" value.
    bool walking = false;
    /// Walking speed. [units per second]
    float normalMoveSpeed;
    /// Stored for symmetry with the other forms; the battle form applies no extra gravity.
    float gravity;
    /// Last left-stick reading. [-1, 1]
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    /// The move direction: a unit vector on the ground plane, or zero.
    engine::Vec3 ballVelocity{0.0f};
    /// The camera's forward direction on the ground plane.
    engine::Vec3 camFwdDir{0.0f};
    /// Camera-relative input, length at most 1.
    engine::Vec3 moveInput{0.0f};
    /// moveInput in the robot's own frame: sideways (x) and forward (z).
    float strafeAmount = 0.0f;
    float forwardAmount = 0.0f;

    static constexpr int BALL_MODE = engine::NameHash("BallMode");
    static constexpr int INPUT_X = engine::NameHash("InputX");
    static constexpr int INPUT_Y = engine::NameHash("InputY");
    static constexpr int WALKING = engine::NameHash("Walking");
};

} // namespace States::Player
