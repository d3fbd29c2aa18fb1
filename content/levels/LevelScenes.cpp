#include "content/levels/LevelScenes.h"

#include <map>
#include <string>

#include "content/GameTables.h"
#include "content/levels/LevelContent.h"
#include "content/levels/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "game/shell/GameManager.h"

namespace content {
namespace {

// The level content with the meshes, materials, textures and models it was built with, which live exactly as long
// as it does. Each load of the data (the start, every reload) makes its own; the last load's go with it once nothing
// builds from it any more, instead of piling up in the renderer's store.
struct LoadedLevels {
    // Declared first, so that it goes last: the content points into it.
    std::shared_ptr<engine::AssetStore> assets = std::make_shared<engine::AssetStore>();
    std::shared_ptr<LevelContent> content;
};

} // namespace

std::shared_ptr<const LevelContent> LevelScenes::Register(engine::Engine& world, std::shared_ptr<const GameTables> tables,
                           const std::filesystem::path& dataDir, std::shared_ptr<const UiContent> ui) {
    auto loaded = std::make_shared<LoadedLevels>();
    loaded->content = LevelContent::Load(*loaded->assets, tables, dataDir, std::move(ui));
    // A drawing world paints the content's pictures ahead of their first showing, as it does its own.
    if (auto* render = world.GetModule<engine::RenderModule>()) render->assets().PaintAlso(loaded->assets);
    // Whoever holds the content holds its assets.
    const std::shared_ptr<const LevelContent> content(loaded, loaded->content.get());

    std::map<int, int> levelOfScene;
    for (std::size_t i = 0; i < tables->game.levelData.size(); ++i) {
        const GameManager::LevelData& row = tables->game.levelData[i];
        for (int scene : {row.classicLevelSceneIndex, row.survivalLevelSceneIndex})
            if (scene < GameManager::NO_SCENE_INDEX && !levelOfScene.count(scene))
                levelOfScene[scene] = static_cast<int>(i);
    }
    for (const auto& [scene, level] : levelOfScene) {
        const LevelLayout& layout = content->layout(level);
        const std::string name = layout.name.empty() ? "Level " + std::to_string(level) : layout.name;
        world.scenes().Register(scene, name,
                                [content, level = level](engine::Engine& w) { LevelScene::Build(w, *content, level); });
    }
    return content;
}

} // namespace content
