#include "content/Content.h"

#include <memory>
#include <string>
#include <vector>

#include "content/GameTables.h"
#include "content/MainMenuScene.h"
#include "content/StartupScene.h"
#include "content/levels/LevelContent.h"
#include "content/levels/LevelScenes.h"
#include "content/robot/RobotContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderModule.h"

namespace content {

void RegisterAll(engine::Engine& world) { RegisterAll(world, engine::Paths::GameDataDir()); }

void RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir) {
    // Read once: every later load of a scene builds from the same tables.
    auto tables = std::make_shared<const GameTables>(GameTables::Load(dataDir));
    world.scenes().Register(StartupScene::BUILD_INDEX, "Start-up",
                            [tables](engine::Engine& w) { StartupScene::Build(w, *tables); });
    std::shared_ptr<const LevelContent> levels = LevelScenes::Register(world, tables, dataDir);
    // The menu shows the levels' robot (in a world that draws) and the levels' names.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tables->game.levelData.size(); ++i) names.push_back(levels->layout(static_cast<int>(i)).name);
    world.scenes().Register(MainMenuScene::BUILD_INDEX, "Main Menu", [tables, levels, names](engine::Engine& w) {
        const RobotContent* robot = w.GetModule<engine::RenderModule>() ? &levels->robot() : nullptr;
        MainMenuScene::Build(w, *tables, robot, names);
    });
}

} // namespace content
