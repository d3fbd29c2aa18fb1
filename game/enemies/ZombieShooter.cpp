/*
 * Readies a shooter's turning and guns at each set-up, activates the guns when it comes alive and
 * stops both when it dies.
 */
#include "game/enemies/ZombieShooter.h"

#include "engine/core/GameObject.h"
#include "game/enemies/LookAtTarget.h"
#include "game/weapons/Gun.h"

namespace ZombieTypes {

States::IState& ZombieShooter::SetUpStates() {
    lookAtTarget = GetComponent<LookAtTarget>();
    // Die switches this component off, so an enemy set up for another life needs it switched back
    // on.
    if (lookAtTarget) lookAtTarget->SetEnabled(true);
    // The list keeps its storage between lives, so refetching does not allocate.
    guns.clear();
    gameObject().GetComponents<Gun>(guns);
    States::IState& idle = idleStates.Renew();
    deathStates.Renew(rb);
    return idle;
}

void ZombieShooter::ComeAlive() {
    for (Gun* gun : guns) gun->ActivateWeapon();
}

void ZombieShooter::Die() {
    isAlive = false;
    stateMachine.ChangeState(*deathStates.get());
    for (Gun* gun : guns) gun->isAlive = false;
    if (lookAtTarget) lookAtTarget->SetEnabled(false);
}

} // namespace ZombieTypes
