#pragma once
#include "game/levels/PoolQueue.h"
#include "game/levels/ZombieType.h"

namespace engine {
class GameObject;
struct Template;
} // namespace engine

/// The pool of one enemy type: its template, how many to make when the level starts and at each growth, and
/// the idle enemies (inactive, under the level's pool parent), oldest first.
struct ZombiePoolData {
    /// The enemy type this pool serves.
    ZombieType zombieType = ZombieType::Creeper;
    /// The enemy template; its instances carry the enemy components and an EnemyTracker (not owned).
    const engine::Template* zombiePrefab = nullptr;
    /// Enemies made when the level starts; also the reference of the low-water test (10 %). [> 0]
    int poolAmount = 10;
    /// Enemies added, one per frame, each time the pool grows. [>= 0]
    int additionalPoolAmount = 5;
    /// The idle enemies of this type.
    PoolQueue<engine::GameObject> instantiatedZombies;
};
