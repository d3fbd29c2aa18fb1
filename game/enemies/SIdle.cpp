/*
 * Entering halts the agent and clears both animator flags; the state then does nothing per step.
 */
#include "game/enemies/SIdle.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace States::Zombie {

void SIdle::Enter() {
    if (agent) agent->SetStopped(true);
    if (animator) {
        animator->SetBool(InAlertRangeA, false);
        animator->SetBool(InAttackRangeA, false);
    }
}

} // namespace States::Zombie
