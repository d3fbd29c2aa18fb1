#include "content/Content.h"

#include <memory>

#include "content/GameTables.h"
#include "content/MainMenuScene.h"
#include "content/StartupScene.h"
#include "content/levels/LevelScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"

namespace content {

void RegisterAll(engine::Engine& world) { RegisterAll(world, engine::Paths::GameDataDir()); }

void RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir) {
    // Read once: every later load of a scene builds from the same tables.
    auto tables = std::make_shared<const GameTables>(GameTables::Load(dataDir));
    world.scenes().Register(StartupScene::BUILD_INDEX, "Start-up",
                            [tables](engine::Engine& w) { StartupScene::Build(w, *tables); });
    world.scenes().Register(MainMenuScene::BUILD_INDEX, "Main Menu",
                            [tables](engine::Engine& w) { MainMenuScene::Build(w, *tables); });
    LevelScenes::Register(world, tables, dataDir);
}

} // namespace content
