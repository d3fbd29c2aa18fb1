#pragma once
#include <string_view>

#include "game/enemies/SAttackTarget.h"
#include "game/enemies/SIdle.h"
#include "game/enemies/SSeekTarget.h"
#include "game/enemies/SZombieDeath.h"
#include "game/enemies/StateSlot.h"
#include "game/enemies/ZombieBase.h"

namespace ZombieTypes {

/// The melee enemy (Creeper, Chaser): idle until the robot's alert range ("Zombie Alert") reaches it, then it
/// walks toward the robot on its agent, and inside the attack range ("Zombie Attack") it plays its attack
/// animation, whose clip event "DealMeleeDamage" lands one blow per event. Both ranges are trigger volumes that
/// move with the robot, the attack range inside the alert range. Needs an agent and an animation controller.
class ZombieMobile : public ZombieBase {
public:
    /// Name of the attack clip's event that lands a blow.
    static constexpr std::string_view DEAL_MELEE_DAMAGE = "DealMeleeDamage";

    /// Makes the enemy dead and enters its death state.
    void Die() override;

    /// The states of the current life (null before the first enable).
    const States::IState* idleState() const { return idleStates.get(); }
    const States::IState* seekTargetState() const { return seekTargetStates.get(); }
    const States::IState* attackTargetState() const { return attackTargetStates.get(); }
    const States::IState* deathState() const { return deathStates.get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool OnNamedEvent(std::string_view name) override;

protected:
    States::IState& SetUpStates() override;
    void ComeAlive() override {}

private:
    void DealMeleeDamage();

    States::Zombie::StateSlot<States::Zombie::SIdle> idleStates;
    States::Zombie::StateSlot<States::Zombie::SSeekTarget> seekTargetStates;
    States::Zombie::StateSlot<States::Zombie::SAttackTarget> attackTargetStates;
    States::Zombie::StateSlot<States::Zombie::SZombieDeath> deathStates;
};

} // namespace ZombieTypes
