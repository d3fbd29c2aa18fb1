#pragma once
#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
} // namespace engine

namespace States::Zombie {

/// A melee enemy walking toward its target: every frame step while alive its agent heads for the target's
/// current position, and its animation shows the alert walk.
class SSeekTarget final : public IState {
public:
    /// A state for an enemy with an agent and an animation controller, following target.
    SSeekTarget(engine::NavMeshAgent* agent, engine::Animator* animator, engine::Transform* target)
        : agent(agent), animator(animator), target(target) {}

    void Enter() override;
    void ExecuteUpdate() override;
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The enemy's navigation agent.
    engine::NavMeshAgent* agent;
    /// The enemy's animation controller.
    engine::Animator* animator;
    /// What the enemy walks toward (the robot).
    engine::Transform* target;

    /// Animator ids of "InAlertRange" and "InAttackRange".
    static constexpr int InAlertRangeA = engine::NameHash("InAlertRange");
    static constexpr int InAttackRangeA = engine::NameHash("InAttackRange");
};

} // namespace States::Zombie
