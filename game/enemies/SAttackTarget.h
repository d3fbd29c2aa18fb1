#pragma once
#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class NavMeshAgent;
} // namespace engine

class PlayerHealth;

namespace States::Zombie {

/// A melee enemy in reach of the robot: its attack animation plays (whose clip event deals the blows) while its
/// agent keeps heading for the last point the seek state gave it.
class SAttackTarget final : public IState {
public:
    /// A state for an enemy with an agent and an animation controller; playerHealth is kept for the owner.
    SAttackTarget(engine::NavMeshAgent* agent, engine::Animator* animator, PlayerHealth* playerHealth)
        : agent(agent), animator(animator), playerHealth(playerHealth) {}

    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The enemy's navigation agent.
    engine::NavMeshAgent* agent;
    /// The enemy's animation controller.
    engine::Animator* animator;
    /// The robot's health (not read by the state).
    PlayerHealth* playerHealth;

    /// Animator ids of "InAlertRange" and "InAttackRange".
    static constexpr int InAlertRangeA = engine::NameHash("InAlertRange");
    static constexpr int InAttackRangeA = engine::NameHash("InAttackRange");
};

} // namespace States::Zombie
