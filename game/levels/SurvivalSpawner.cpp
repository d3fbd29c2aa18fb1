/*
 * Turns a wave number into placed enemies. SpawnNextWave works out a count per spawnData entry and
 * asks SpawnTypeA or SpawnOtherType for one enemy at a time; these take it from the level manager,
 * move it to a point and activate it. The occupied flags carry over between waves: SpawnOtherType
 * sets them and UpdateSpawnPoint clears one on a death. Initialize has to come first, since
 * without a level manager the spawn methods return false.
 */
#include "game/levels/SurvivalSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/levels/SurvivalLevelManager.h"

void SurvivalSpawner::Initialize() {
    if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
        levelManager = object->GetComponent<SurvivalLevelManager>();
    // Sized from the point lists as they stand here, so those must be filled beforehand;
    // SpawnOtherType ignores points that have no flag.
    spawnPointsOccupiedB.assign(spawnPointsB.size(), false);
    spawnPointsOccupiedC.assign(spawnPointsC.size(), false);
    spawnPointsOccupiedD.assign(spawnPointsD.size(), false);
    // Sized once, so a wave does not allocate.
    remaining.assign(spawnData.size(), 0);
}

void SurvivalSpawner::SpawnNextWave(int waveIndex) {
    remaining.resize(spawnData.size());
    int passes = 0;
    for (std::size_t k = 0; k < spawnData.size(); ++k) {
        // An interval below 1 is refused when the layout is loaded; here it simply sends nothing.
        const int interval = spawnData[k].spawnIncreaseInterval;
        // Integer division: in wave 7 an interval of 2 gives 3 enemies, 3 gives 2 and 10 gives
        // none, so passes becomes 3.
        remaining[k] = interval >= 1 ? waveIndex / interval : 0;
        passes = std::max(passes, remaining[k]);
    }
    // One enemy per entry per pass mixes the types: counts of 3 and 2 are placed as first, second,
    // first, second, first.
    for (int j = 0; j < passes; ++j) {
        for (std::size_t k = 0; k < spawnData.size(); ++k) {
            if (remaining[k] <= 0) continue;
            const ZombieType type = spawnData[k].zombieType;
            switch (type) {
            case ZombieType::Creeper:
            case ZombieType::Chaser:
                // A failed walker keeps its count, so the entry tries again if a later pass
                // follows; the other types give up for the wave at their first failure.
                if (SpawnTypeA(type)) --remaining[k];
                break;
            case ZombieType::CreeperSummoner:
            case ZombieType::ChaserSummoner:
            case ZombieType::Shooter:
            case ZombieType::Missiler: {
                const bool summoner = type == ZombieType::CreeperSummoner || type == ZombieType::ChaserSummoner;
                const std::vector<engine::Transform*>& points =
                    summoner ? spawnPointsB : (type == ZombieType::Shooter ? spawnPointsC : spawnPointsD);
                std::vector<bool>& occupied = summoner ? spawnPointsOccupiedB
                                                       : (type == ZombieType::Shooter ? spawnPointsOccupiedC
                                                                                       : spawnPointsOccupiedD);
                int& index = summoner ? currSpawnIndexB : (type == ZombieType::Shooter ? currSpawnIndexC : currSpawnIndexD);
                // Caps an entry at one enemy per point of its group: with 2 points, the third pass
                // (j = 2) drops the rest.
                if (j >= static_cast<int>(points.size()))
                    remaining[k] = 0;
                else if (SpawnOtherType(points, occupied, index, type))
                    --remaining[k];
                else
                    remaining[k] = 0;
                break;
            }
            }
        }
    }
}

bool SurvivalSpawner::SpawnTypeA(ZombieType zombieType) {
    if (!levelManager || spawnPointsA.empty()) return false;
    engine::GameObject* zombie = levelManager->TrySpawnEnemy(zombieType);
    if (!zombie) return false;
    if (currSpawnIndexA < 0 || currSpawnIndexA >= static_cast<int>(spawnPointsA.size())) currSpawnIndexA = 0;
    if (const engine::Transform* point = spawnPointsA[static_cast<std::size_t>(currSpawnIndexA)])
        zombie->transform().SetPositionAndRotation(point->position(), point->rotation());
    currSpawnIndexA = (currSpawnIndexA + 1) % static_cast<int>(spawnPointsA.size());
    // Activated after the move, so the enemy becomes active already at its point.
    zombie->SetActive(true);
    return true;
}

// Looks for a free point before asking for an enemy, so a full group takes none from the level
// manager.
bool SurvivalSpawner::SpawnOtherType(const std::vector<engine::Transform*>& spawnPoints, std::vector<bool>& occupied,
                                     int& currSpawnIndex, ZombieType zombieType) {
    const int count = static_cast<int>(std::min(spawnPoints.size(), occupied.size()));
    if (!levelManager || count == 0) return false;
    if (currSpawnIndex < 0 || currSpawnIndex >= count) currSpawnIndex = 0;
    int tested = 0;
    while (occupied[static_cast<std::size_t>(currSpawnIndex)]) {
        // Ends the search after one round: with 3 occupied points and a start at 2, it tests 2, 0
        // and 1, then returns false.
        if (++tested >= count) return false;
        currSpawnIndex = (currSpawnIndex + 1) % count;
    }
    engine::GameObject* zombie = levelManager->TrySpawnEnemy(zombieType);
    if (!zombie) return false;
    if (const engine::Transform* point = spawnPoints[static_cast<std::size_t>(currSpawnIndex)])
        zombie->transform().SetPositionAndRotation(point->position(), point->rotation());
    zombie->SetActive(true);
    // Marked once the enemy is placed; the return above leaves the point free when no enemy was
    // available.
    occupied[static_cast<std::size_t>(currSpawnIndex)] = true;
    currSpawnIndex = (currSpawnIndex + 1) % count;
    return true;
}

void SurvivalSpawner::UpdateSpawnPoint(ZombieType zombieType) {
    switch (zombieType) {
    case ZombieType::CreeperSummoner:
    case ZombieType::ChaserSummoner: FreeFirst(spawnPointsOccupiedB); break;
    case ZombieType::Shooter: FreeFirst(spawnPointsOccupiedC); break;
    case ZombieType::Missiler: FreeFirst(spawnPointsOccupiedD); break;
    case ZombieType::Creeper:
    case ZombieType::Chaser: break;
    }
}

// The flags do not record which enemy took which point: with points 0 and 2 occupied, a death in
// the group frees 0. With no flag set, nothing changes.
void SurvivalSpawner::FreeFirst(std::vector<bool>& occupied) {
    for (std::size_t i = 0; i < occupied.size(); ++i) {
        if (occupied[i]) {
            occupied[i] = false;
            return;
        }
    }
}
