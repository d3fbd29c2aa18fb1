#pragma once
#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
} // namespace engine

namespace States::Zombie {

/// A destroyed enemy: its agent is switched off, its death animation plays, and its body leaves physics
/// (no collisions or trigger contacts, kinematic), so it stays where it died. A missing agent or animation
/// controller is skipped.
class SZombieDeath final : public IState {
public:
    /// A state for an enemy's body with an optional animation controller and an optional agent.
    explicit SZombieDeath(engine::Rigidbody* rb, engine::Animator* animator = nullptr,
                          engine::NavMeshAgent* agent = nullptr)
        : agent(agent), animator(animator), rb(rb) {}

    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The enemy's navigation agent, or null.
    engine::NavMeshAgent* agent;
    /// The enemy's animation controller, or null.
    engine::Animator* animator;
    /// The enemy's rigid body.
    engine::Rigidbody* rb;

    /// Animator ids of "InAlertRange", "InAttackRange" and "Die".
    static constexpr int InAlertRangeA = engine::NameHash("InAlertRange");
    static constexpr int InAttackRangeA = engine::NameHash("InAttackRange");
    static constexpr int Die = engine::NameHash("Die");
};

} // namespace States::Zombie
