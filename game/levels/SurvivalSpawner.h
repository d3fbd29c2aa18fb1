#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/levels/ZombieType.h"

namespace engine {
class Transform;
}

class SurvivalLevelManager;

/// Places the enemies of each survival wave. Walkers (Creeper, Chaser) come from the points of group A in
/// strict rotation; summoners (group B), shooters (C) and missile launchers (D) from their own groups, whose
/// occupied flags limit the living enemies of a group to its number of points. In wave w each spawnData entry
/// brings w ÷ spawnIncreaseInterval enemies, placed one per entry per pass in spawnData order; what cannot be
/// placed in a wave is dropped.
class SurvivalSpawner : public engine::Component {
public:
    /// Which enemy type the level sends, and how fast its number grows.
    struct SpawnData {
        ZombieType zombieType = ZombieType::Creeper;
        /// Waves per extra enemy. [>= 1]
        int spawnIncreaseInterval = 1;
    };

    /// Spawn points of the four groups (position and rotation; not owned).
    std::vector<engine::Transform*> spawnPointsA;
    std::vector<engine::Transform*> spawnPointsB;
    std::vector<engine::Transform*> spawnPointsC;
    std::vector<engine::Transform*> spawnPointsD;
    /// The types this level sends.
    std::vector<SpawnData> spawnData;
    /// One flag per point of groups B, C and D; true while occupied.
    std::vector<bool> spawnPointsOccupiedB;
    std::vector<bool> spawnPointsOccupiedC;
    std::vector<bool> spawnPointsOccupiedD;
    /// The next point to use or try in each group.
    int currSpawnIndexA = 0;
    int currSpawnIndexB = 0;
    int currSpawnIndexC = 0;
    int currSpawnIndexD = 0;
    /// The level manager (tag "Level Manager"), found by Initialize.
    SurvivalLevelManager* levelManager = nullptr;

    /// Finds the level manager and clears the occupied flags (one per point).
    void Initialize();
    /// Places the enemies of wave waveIndex (1 for the first).
    void SpawnNextWave(int waveIndex);
    /// One enemy of the type died: frees the first occupied point of its group (walkers free nothing).
    void UpdateSpawnPoint(ZombieType zombieType);

private:
    bool SpawnTypeA(ZombieType zombieType);
    bool SpawnOtherType(const std::vector<engine::Transform*>& spawnPoints, std::vector<bool>& occupied,
                        int& currSpawnIndex, ZombieType zombieType);
    static void FreeFirst(std::vector<bool>& occupied);

    std::vector<int> remaining;
};
