/*
 * Runs one timed group of summons: entering resets the timer and the attempt counter, and each
 * update adds frame time until an attempt is due. An attempt takes an enemy from the level
 * manager, places it at the spawn point with the counter's index and starts it.
 */
#include "game/enemies/SSummonZombies.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/ZombieSummoner.h"
#include "game/levels/LevelManagerBase.h"

namespace States::Zombie {

SSummonZombies::SSummonZombies(engine::Animator* animator, ZombieTypes::ZombieSummoner* zombie, int numSpawnPoints,
                               float spawnInterval, const std::vector<engine::Transform*>* spawnPoints,
                               ::ZombieType spawnZombieType, engine::NavMeshAgent* agent)
    : agent(agent),
      animator(animator),
      zombie(zombie),
      numSpawnPoints(numSpawnPoints),
      spawnInterval(spawnInterval),
      spawnPoints(spawnPoints),
      spawnZombieType(spawnZombieType) {
    if (engine::GameObject* object = engine::FindWithTag(LevelManagerBase::TAG))
        levelManager = object->GetComponent<LevelManagerBase>();
}

void SSummonZombies::Enter() {
    if (agent) agent->SetStopped(true);
    currTime = 0.0f;
    zombiesSpawned = 0;
}

void SSummonZombies::ExecuteUpdate() {
    currTime += engine::Time::deltaTime();
    // With an interval of 2 s and 3 points, attempts fall just after 2, 4 and 6 s; after that the
    // counter blocks further ones until the next Enter.
    if (!(currTime > spawnInterval) || zombiesSpawned >= numSpawnPoints) return;

    engine::GameObject* spawned = levelManager ? levelManager->TrySpawnEnemy(spawnZombieType) : nullptr;
    const std::size_t index = static_cast<std::size_t>(zombiesSpawned);
    if (spawned && spawnPoints && index < spawnPoints->size() && (*spawnPoints)[index]) {
        const engine::Transform& point = *(*spawnPoints)[index];
        spawned->transform().SetPositionAndRotation(point.position(), point.rotation());
        // Activation must come before StartGame, which ignores an inactive object, and after
        // placement, so the enemy is enabled at its spawn point.
        spawned->SetActive(true);
        if (ZombieBase* base = spawned->GetComponent<ZombieBase>()) base->StartGame();
    }
    currTime = 0.0f;
    ++zombiesSpawned;
    // The counter equals the limit right after the last attempt only, so the owner is told once
    // per group.
    if (zombiesSpawned == numSpawnPoints && zombie) zombie->DoneSpawning();
}

} // namespace States::Zombie
