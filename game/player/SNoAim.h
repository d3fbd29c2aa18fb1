#pragma once
#include "game/player/IState.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

class Player;

namespace States::Player {

/// Aiming off (ball form and after death): the reticle is hidden while the state runs and the robot's heading is
/// left alone.
class SNoAim final : public IState {
  public:
    SNoAim(::Player* player, engine::Animator* animator, engine::Transform* reticle, float reticleMoveSpeed);

    /// Hides the reticle.
    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    /// Shows the reticle again.
    void Exit() override;

    /// The owning controller (held, not used).
    ::Player* player;
    /// The robot's animation controller (held, not used).
    engine::Animator* animator;
    /// The level's aiming reticle, or null.
    engine::Transform* reticle;
    /// Held, not used.
    float reticleMoveSpeed;
};

} // namespace States::Player
