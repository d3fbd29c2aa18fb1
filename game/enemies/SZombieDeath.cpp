/*
 * Entering disables the agent, clears both movement flags before firing the death trigger, and
 * makes the body kinematic without collisions. ZombieBase::OnEnable reverses the agent and body
 * changes for the next life.
 */
#include "game/enemies/SZombieDeath.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace States::Zombie {

void SZombieDeath::Enter() {
    if (agent) agent->SetEnabled(false);
    if (animator) {
        animator->SetBool(InAlertRangeA, false);
        animator->SetBool(InAttackRangeA, false);
        animator->SetTrigger(Die);
    }
    if (rb) {
        rb->SetDetectCollisions(false);
        rb->SetIsKinematic(true);
    }
}

} // namespace States::Zombie
