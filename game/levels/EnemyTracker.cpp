/*
 * Passes a pooled enemy's later enables and its death on to the level manager; with no manager
 * found, both calls do nothing.
 */
#include "game/levels/EnemyTracker.h"

#include "engine/core/Engine.h"
#include "game/levels/LevelManagerBase.h"

void EnemyTracker::OnEnable() {
    if (firstEnable) {
        if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
            levelManager = object->GetComponent<LevelManagerBase>();
    } else if (levelManager) {
        levelManager->EnemySpawned();
    }
    firstEnable = false;
}

void EnemyTracker::EnemyDied() {
    if (levelManager) levelManager->EnemyDied(zombieType, gameObject());
}
