#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "game/enemies/SIdle.h"
#include "game/enemies/SSummonZombies.h"
#include "game/enemies/SZombieDeath.h"
#include "game/enemies/StateSlot.h"
#include "game/enemies/ZombieBase.h"

namespace engine {
struct Template;
class Transform;
} // namespace engine

namespace ZombieTypes {

/// The summoning enemy (CreeperSummoner, ChaserSummoner): it stands still and, in a repeating cycle, waits
/// groupSpawnInterval, then summons one enemy of spawnZombieType at each of its spawn points in turn, one every
/// individualSpawnInterval, from the level's pools. The first wait counts from the enable, so a summoner that is
/// not alive when it ends never summons in that life.
class ZombieSummoner : public ZombieBase {
public:
    /// Template setting: the type summoned.
    ZombieType spawnZombieType = ZombieType::Creeper;
    /// Template setting: the enemy SpawnZombie instantiates (not owned; may be null).
    const engine::Template* zombiePrefab = nullptr;
    /// Template setting: where summoned enemies appear, in order (not owned).
    std::vector<engine::Transform*> spawnPoints;
    /// Template setting: wait before each group. [seconds of game time, >= 0]
    float groupSpawnInterval = 6.0f;
    /// Template setting: wait before each summon of a group. [seconds of game time, >= 0]
    float individualSpawnInterval = 0.5f;

    /// The group is over: back to idle and the next wait, if still alive.
    void DoneSpawning();
    /// Instantiates zombiePrefab (outside the pools) at spawn point index and makes it alive at once; nothing for
    /// an index outside spawnPoints. For an animation event; no code calls it.
    void SpawnZombie(int index);
    /// Makes the enemy dead and enters its death state; a pending wait then ends without effect.
    void Die() override;

    /// The states of the current life (null before the first enable).
    const States::IState* idleState() const { return idleStates.get(); }
    const States::IState* summonZombiesState() const { return summonStates.get(); }
    const States::IState* deathState() const { return deathStates.get(); }

    bool OnNamedEvent(std::string_view name) override;

protected:
    States::IState& SetUpStates() override;
    void ComeAlive() override {}

private:
    engine::Routine WaitForNextSpawn();

    States::Zombie::StateSlot<States::Zombie::SIdle> idleStates;
    States::Zombie::StateSlot<States::Zombie::SZombieDeath> deathStates;
    States::Zombie::StateSlot<States::Zombie::SSummonZombies> summonStates;
};

} // namespace ZombieTypes
