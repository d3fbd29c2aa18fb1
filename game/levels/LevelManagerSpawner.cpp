/*
 * Creates the essentials that match the current level type, with classic as the choice when there
 * is no game manager, then destroys its own object even if no template was set.
 */
#include "game/levels/LevelManagerSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shell/GameManager.h"

void LevelManagerSpawner::OnCreate() {
    const GameManager* gameManager = GameManager::instance;
    const bool classic = !gameManager || gameManager->CurrLevelType() == LevelType::Classic;
    const engine::Template* essentials = classic ? classicLevelEssentials : survivalLevelEssentials;
    if (essentials)
        engine().Instantiate(*essentials);
    else
        engine::LogError("LevelManagerSpawner: no level essentials for this level type");
    engine().Destroy(gameObject());
}
