#pragma once
#include <vector>

#include "game/levels/ZombieType.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
} // namespace engine

class LevelManagerBase;

namespace ZombieTypes {
class ZombieSummoner;
}

namespace States::Zombie {

/// A summoner calling up one group: one enemy of spawnZombieType at each spawn point in turn, one every
/// spawnInterval seconds, taken from the level's pools and alive at once. A summon the pools cannot serve is
/// skipped but still counts; after the last attempt the owner is told (DoneSpawning).
class SSummonZombies final : public IState {
public:
    /// A state for zombie; the level manager is looked up now, on the object tagged "Level Manager".
    SSummonZombies(engine::Animator* animator, ZombieTypes::ZombieSummoner* zombie, int numSpawnPoints,
                   float spawnInterval, const std::vector<engine::Transform*>* spawnPoints,
                   ::ZombieType spawnZombieType, engine::NavMeshAgent* agent = nullptr);

    void Enter() override;
    void ExecuteUpdate() override;
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The level's manager, or null when the scene has none.
    LevelManagerBase* levelManager = nullptr;
    /// Optional agent, stopped on enter.
    engine::NavMeshAgent* agent;
    /// The summoner's animation controller (not used by the state).
    engine::Animator* animator;
    /// The owner, told when the group is done.
    ZombieTypes::ZombieSummoner* zombie;
    /// Summons per group.
    int numSpawnPoints;
    /// Seconds of game time before each summon.
    float spawnInterval;
    /// The owner's spawn points (not owned).
    const std::vector<engine::Transform*>* spawnPoints;
    /// The type taken from the pools.
    ::ZombieType spawnZombieType;
    /// Game time since the last attempt or the enter. [seconds]
    float currTime = 0.0f;
    /// Attempts made in this group.
    int zombiesSpawned = 0;
};

} // namespace States::Zombie
