/*
 * Entering releases the agent, which idling may have stopped, and swaps the animator's alert flag
 * for the attack flag.
 */
#include "game/enemies/SAttackTarget.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace States::Zombie {

void SAttackTarget::Enter() {
    if (agent) agent->SetStopped(false);
    if (animator) {
        animator->SetBool(InAlertRangeA, false);
        animator->SetBool(InAttackRangeA, true);
    }
}

} // namespace States::Zombie
