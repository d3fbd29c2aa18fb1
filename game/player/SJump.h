#pragma once
#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

namespace States::Player {

/// A jump: one upward impulse on entry, then extra gravity every physics step. The robot keeps the horizontal
/// velocity its previous form gave it; the jump never sets the velocity.
class SJump final : public IState {
  public:
    SJump(engine::Rigidbody* rb, engine::Animator* animator, float jumpForce, float gravity);

    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override;
    void ExecuteLateUpdate() override {}
    void Exit() override;

    /// The robot's rigid body.
    engine::Rigidbody* rb;
    /// The robot's animation controller.
    engine::Animator* animator;
    /// Size of the upward impulse. [newton seconds]
    float jumpForce;
    /// Extra downward acceleration. [units per second squared]
    float gravity;

    static constexpr int IS_JUMPING = engine::NameHash("IsJumping");
};

} // namespace States::Player
