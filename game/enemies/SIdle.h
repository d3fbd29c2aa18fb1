#pragma once
#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class NavMeshAgent;
} // namespace engine

namespace States::Zombie {

/// An enemy standing still: its agent (if any) keeps its path but stops, and its animation leaves the alert and
/// attack poses. A missing agent or animation controller is skipped.
class SIdle final : public IState {
public:
    /// A state with an optional animation controller and an optional agent.
    explicit SIdle(engine::Animator* animator = nullptr, engine::NavMeshAgent* agent = nullptr)
        : agent(agent), animator(animator) {}

    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The enemy's navigation agent, or null.
    engine::NavMeshAgent* agent;
    /// The enemy's animation controller, or null.
    engine::Animator* animator;

    /// Animator ids of "InAlertRange" and "InAttackRange".
    static constexpr int InAlertRangeA = engine::NameHash("InAlertRange");
    static constexpr int InAttackRangeA = engine::NameHash("InAttackRange");
};

} // namespace States::Zombie
