#pragma once
#include "engine/core/Component.h"
#include "game/levels/ZombieType.h"
#include "game/player/IState.h"
#include "game/player/StateMachine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
class Transform;
} // namespace engine

class PlayerHealth;

/// Base of every enemy's behaviour. It finds the robot and its own parts once, keeps one state machine for the
/// object's life, and on every enable resets physics and navigation, asks its subclass for a fresh set of
/// states, enters the first one and waits, not yet alive, for the level's onStartGame (or a direct StartGame).
/// While alive it runs the current state's frame step.
///
/// The robot (tag "Player", with a PlayerHealth) must exist before the first enemy is enabled; enemies are
/// first enabled while the level fills its pools.
class ZombieBase : public engine::Component {
public:
    using ZombieType = ::ZombieType;

    /// Template setting: the enemy moves with a navigation agent on its object.
    bool useNavMeshAgent = false;
    /// Template setting: the enemy has an animation controller on its object.
    bool useAnimator = false;
    /// True from the start event (or a direct StartGame) until Die; the states run only meanwhile.
    bool isAlive = false;
    /// True while the enemy is inside the robot's attack range (kept by the melee enemy).
    bool inAttackRange = false;

    /// Comes alive once per enable: does nothing while the object itself is inactive (it stays subscribed),
    /// otherwise sets isAlive, runs ComeAlive and leaves onStartGame.
    void StartGame();
    /// Makes the enemy dead and enters its death state (called once by its health at zero).
    virtual void Die() = 0;

    /// The enemy's machine, for inspection.
    const States::StateMachine& machine() const { return stateMachine; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrameStep() override;

protected:
    /// Makes this enemy's state objects (afresh on every enable) and returns the one to start in.
    virtual States::IState& SetUpStates() = 0;
    /// Hook run when the enemy comes alive.
    virtual void ComeAlive() = 0;

    /// The robot's transform, found on the first enable.
    engine::Transform* playerTransform = nullptr;
    /// The robot's health, found on the first enable.
    PlayerHealth* playerHealth = nullptr;
    /// This enemy's agent when useNavMeshAgent, else null.
    engine::NavMeshAgent* agent = nullptr;
    /// This enemy's animation controller when useAnimator, else null.
    engine::Animator* animator = nullptr;
    /// This enemy's rigid body.
    engine::Rigidbody* rb = nullptr;
    /// Made on the first enable, kept for the object's life.
    States::StateMachine stateMachine;

private:
    bool firstEnable = true;
};
