/*
 * Switches a melee enemy between idle, seek, attack and death as the alert and attack volumes
 * enter and leave it. The trigger handlers also keep inAttackRange, which the animation event
 * reads to decide whether a blow lands. SetUpStates must have run first, since the handlers and
 * Die dereference the state slots.
 */
#include "game/enemies/ZombieMobile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerHealth.h"

namespace ZombieTypes {

States::IState& ZombieMobile::SetUpStates() {
    States::IState& idle = idleStates.Renew(animator, agent);
    seekTargetStates.Renew(agent, animator, playerTransform);
    attackTargetStates.Renew(agent, animator, playerHealth);
    deathStates.Renew(rb, animator, agent);
    return idle;
}

void ZombieMobile::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Zombie Alert")) {
        inAttackRange = false;
        stateMachine.ChangeState(*seekTargetStates.get());
    } else if (object.CompareTag("Zombie Attack")) {
        inAttackRange = true;
        stateMachine.ChangeState(*attackTargetStates.get());
    }
}

void ZombieMobile::OnTriggerExit(engine::Collider& other) {
    if (!isAlive) return;
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Zombie Alert")) {
        inAttackRange = false;
        stateMachine.ChangeState(*idleStates.get());
    } else if (object.CompareTag("Zombie Attack")) {
        // Attack falls back to seek, not idle, because the alert range reaches further.
        inAttackRange = false;
        stateMachine.ChangeState(*seekTargetStates.get());
    }
}

bool ZombieMobile::OnNamedEvent(std::string_view name) {
    if (name != DEAL_MELEE_DAMAGE) return false;
    DealMeleeDamage();
    return true;
}

void ZombieMobile::DealMeleeDamage() {
    // Range is tested when the event fires, not when the swing starts, so a robot that has left by
    // then takes no damage.
    if (inAttackRange && isAlive && playerHealth) playerHealth->TakeMeleeDamage();
}

void ZombieMobile::Die() {
    isAlive = false;
    stateMachine.ChangeState(*deathStates.get());
}

} // namespace ZombieTypes
