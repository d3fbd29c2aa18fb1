/*
 * Runs a summoner's cycle as a chain: SetUpStates starts a timed wait, the wait enters the summon
 * state, and DoneSpawning returns to idle and starts the next wait. The last two links check
 * isAlive, so death breaks the chain. Separately, a named animation event can place a single enemy
 * at a chosen spawn point.
 */
#include "game/enemies/ZombieSummoner.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace ZombieTypes {

States::IState& ZombieSummoner::SetUpStates() {
    States::IState& idle = idleStates.Renew(animator);
    deathStates.Renew(rb, animator);
    summonStates.Renew(animator, this, static_cast<int>(spawnPoints.size()), individualSpawnInterval, &spawnPoints,
                       spawnZombieType);
    StartRoutine(WaitForNextSpawn());
    return idle;
}

engine::Routine ZombieSummoner::WaitForNextSpawn() {
    co_await engine::WaitSeconds{groupSpawnInterval};
    if (isAlive) stateMachine.ChangeState(*summonStates.get());
}

void ZombieSummoner::DoneSpawning() {
    // A group that finishes after death must not leave the death state or start another wait.
    if (!isAlive) return;
    stateMachine.ChangeState(*idleStates.get());
    StartRoutine(WaitForNextSpawn());
}

void ZombieSummoner::SpawnZombie(int index) {
    if (!zombiePrefab || index < 0 || index >= static_cast<int>(spawnPoints.size()) || !spawnPoints[index]) return;
    const engine::Transform& point = *spawnPoints[static_cast<std::size_t>(index)];
    engine::GameObject& spawned = engine().Instantiate(*zombiePrefab, point.position(), point.rotation());
    if (ZombieBase* base = spawned.GetComponent<ZombieBase>()) base->StartGame();
}

bool ZombieSummoner::OnNamedEvent(std::string_view name) {
    // "SpawnZombie:2" from an animation clip summons at spawn point 2.
    constexpr std::string_view prefix = "SpawnZombie:";
    if (!name.starts_with(prefix)) return false;
    const std::string_view digits = name.substr(prefix.size());
    int index = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest must be a number: "SpawnZombie:2x" and a bare "SpawnZombie:" count as not
    // handled. "SpawnZombie:-1" parses and returns true, but SpawnZombie then rejects the index.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    SpawnZombie(index);
    return true;
}

void ZombieSummoner::Die() {
    isAlive = false;
    stateMachine.ChangeState(*deathStates.get());
}

} // namespace ZombieTypes
