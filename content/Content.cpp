#include "content/Content.h"

#include <exception>
#include <memory>
#include <string>

#include "content/GameTables.h"
#include "content/MainMenuScene.h"
#include "content/StartupScene.h"
#include "content/levels/LevelScenes.h"
#include "content/robot/RobotContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderModule.h"

namespace content {

void RegisterAll(engine::Engine& world) { RegisterAll(world, engine::Paths::GameDataDir()); }

void RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir) {
    // Read once: every later load of a scene builds from the same tables.
    auto tables = std::make_shared<const GameTables>(GameTables::Load(dataDir));
    world.scenes().Register(StartupScene::BUILD_INDEX, "Start-up",
                            [tables](engine::Engine& w) { StartupScene::Build(w, *tables); });
    // The menu robot's models and skins, made once per world with a renderer, on the first menu load.
    auto menuRobot = std::make_shared<std::unique_ptr<RobotContent>>();
    world.scenes().Register(MainMenuScene::BUILD_INDEX, "Main Menu", [tables, menuRobot, dataDir](engine::Engine& w) {
        if (!*menuRobot)
            if (engine::RenderModule* render = w.GetModule<engine::RenderModule>()) {
                try {
                    *menuRobot = RobotContent::Load(render->assets(), dataDir, tables->skins);
                } catch (const std::exception& e) {
                    engine::LogError(std::string("The menu robot cannot be built: ") + e.what());
                }
            }
        MainMenuScene::Build(w, *tables, menuRobot->get());
    });
    LevelScenes::Register(world, tables, dataDir);
}

} // namespace content
