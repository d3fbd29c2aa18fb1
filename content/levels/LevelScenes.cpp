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

// A world without a renderer (a bare test world) still needs somewhere to keep the levels' meshes.
struct OwnedAssets {
    engine::AssetStore store;
};

} // namespace

std::shared_ptr<const LevelContent> LevelScenes::Register(engine::Engine& world, std::shared_ptr<const GameTables> tables,
                           const std::filesystem::path& dataDir, std::shared_ptr<const UiContent> ui) {
    std::shared_ptr<OwnedAssets> owned;
    engine::AssetStore* assets = nullptr;
    if (auto* render = world.GetModule<engine::RenderModule>()) {
        assets = &render->assets();
    } else {
        owned = std::make_shared<OwnedAssets>();
        assets = &owned->store;
    }
    std::shared_ptr<LevelContent> content = LevelContent::Load(*assets, tables, dataDir, std::move(ui));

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
        world.scenes().Register(scene, name, [content, owned, level = level](engine::Engine& w) {
            LevelScene::Build(w, *content, level);
        });
    }
    return content;
}

} // namespace content
