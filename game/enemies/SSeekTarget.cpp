/*
 * Entering releases the agent and swaps the attack flag for the alert flag; each update then hands
 * the agent the target's latest position, so a moving target is followed.
 */
#include "game/enemies/SSeekTarget.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace States::Zombie {

void SSeekTarget::Enter() {
    if (agent) agent->SetStopped(false);
    if (animator) {
        animator->SetBool(InAlertRangeA, true);
        animator->SetBool(InAttackRangeA, false);
    }
}

void SSeekTarget::ExecuteUpdate() {
    if (agent && target) agent->SetDestination(target->position());
}

} // namespace States::Zombie
