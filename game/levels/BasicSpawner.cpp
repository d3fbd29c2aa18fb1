/*
 * Fills the arena once from the level's enemy pools, then destroys its own object, even when no
 * level manager was found.
 */
#include "game/levels/BasicSpawner.h"

#include "engine/core/Engine.h"
#include "game/levels/LevelManagerBase.h"

void BasicSpawner::OnFirstFrame() {
    if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
        levelManager = object->GetComponent<LevelManagerBase>();
    if (levelManager) {
        for (int i = 0; i < numZombies; ++i) {
            engine::GameObject* zombie = levelManager->TrySpawnEnemy(zombieType);
            if (!zombie) break;
            // The pose is set before activation, so the enemy is already in place when it becomes
            // active.
            zombie->transform().SetPositionAndRotation(transform().position(), transform().rotation());
            zombie->SetActive(true);
        }
    }
    engine().Destroy(gameObject());
}
