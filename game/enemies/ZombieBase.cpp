/*
 * Carries an enemy through each life: enabling restores its parts, enters a fresh first state and
 * subscribes to the level start, StartGame makes it alive, and only then do frame steps reach the
 * state machine.
 */
#include "game/enemies/ZombieBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/PlayerHealth.h"

void ZombieBase::OnEnable() {
    if (firstEnable) {
        if (engine::GameObject* player = engine().FindWithTag("Player")) {
            playerTransform = &player->transform();
            playerHealth = player->GetComponent<PlayerHealth>();
        }
        rb = GetComponent<engine::Rigidbody>();
        if (useAnimator) animator = GetComponent<engine::Animator>();
        if (useNavMeshAgent) agent = GetComponent<engine::NavMeshAgent>();
    }
    // The death state switched these off; a pooled enemy starts every life whole again.
    if (agent) agent->SetEnabled(true);
    if (rb) {
        rb->SetDetectCollisions(true);
        rb->SetIsKinematic(false);
    }
    // Comes after the agent is enabled again, because a state's Enter may already give it orders.
    stateMachine.ChangeState(SetUpStates());
    isAlive = false;
    LevelManagerBase::onStartGame.Subscribe<&ZombieBase::StartGame>(this);
    firstEnable = false;
}

// Also runs after StartGame has unsubscribed, so removing an absent subscription must be harmless.
void ZombieBase::OnDisable() { LevelManagerBase::onStartGame.Unsubscribe<&ZombieBase::StartGame>(this); }

void ZombieBase::OnFrameStep() {
    if (isAlive) stateMachine.ExecuteUpdate();
}

void ZombieBase::StartGame() {
    if (!gameObject().activeSelf()) return;
    isAlive = true;
    ComeAlive();
    // Leaving the event keeps a later level start from running ComeAlive again in the same life.
    LevelManagerBase::onStartGame.Unsubscribe<&ZombieBase::StartGame>(this);
}
