#pragma once
#include <vector>

#include "game/enemies/SIdle.h"
#include "game/enemies/SZombieDeath.h"
#include "game/enemies/StateSlot.h"
#include "game/enemies/ZombieBase.h"

class Gun;
class LookAtTarget;

namespace ZombieTypes {

/// The stationary shooting enemy (Shooter, Missiler): it turns toward the robot with its LookAtTarget from the
/// moment it is enabled and, once alive, fires every Gun on its object without pause (range and line of sight
/// are not checked). Its guns fire bullets tagged "Zombie Bullet" or homing missiles whose blast is tagged
/// "Zombie Missile". No agent, no animation controller.
class ZombieShooter : public ZombieBase {
public:
    /// The turning component, fetched on every enable.
    LookAtTarget* lookAtTarget = nullptr;
    /// Every Gun on this object (not its children), fetched on every enable.
    std::vector<Gun*> guns;

    /// Makes the enemy dead: death state, guns silenced (shots in flight go on), no more turning.
    void Die() override;

    /// The states of the current life (null before the first enable).
    const States::IState* idleState() const { return idleStates.get(); }
    const States::IState* deathState() const { return deathStates.get(); }

protected:
    States::IState& SetUpStates() override;
    void ComeAlive() override;

private:
    States::Zombie::StateSlot<States::Zombie::SIdle> idleStates;
    States::Zombie::StateSlot<States::Zombie::SZombieDeath> deathStates;
};

} // namespace ZombieTypes
