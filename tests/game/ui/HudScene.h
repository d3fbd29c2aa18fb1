#pragma once
#include "content/hud/LevelHud.h"
#include "content/ui/UiContent.h"
#include "engine/core/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/SurvivalLevelManager.h"

namespace menu_test {

/// The game's own theme and layouts, read once for every test of the interface.
inline const content::UiContent& GameUi() {
    static const content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
    return ui;
}

/// The classic mode with its ending reachable from a test (a run ends when its last bot dies).
class TestClassicLevel : public ClassicLevelManager {
  public:
    using LevelManagerBase::Victory;
    /// Pretends the run took seconds of play.
    void SetPlayTime(float seconds) { totalTime = seconds; }
};

/// A level scene's essentials for the interface alone: the mode's manager on the root tagged "Level Manager"
/// and the level interface built for it; no arena, no bots.
inline engine::Template ClassicEssentials(content::LevelHud* hud) {
    return {"Classic Level Essentials", true, [hud](engine::GameObject& root) {
                root.SetTag(std::string(LevelManagerBase::TAG));
                TestClassicLevel& manager = root.AddComponent<TestClassicLevel>();
                ClassicLevelManager::LevelData level;
                level.levelVariants.assign(9, ClassicLevelManager::LevelVariant{nullptr, 60});
                manager.levelData.assign(3, level);
                *hud = content::BuildLevelHud(root, manager, GameUi());
            }};
}

inline engine::Template SurvivalEssentials(content::LevelHud* hud) {
    return {"Survival Level Essentials", true, [hud](engine::GameObject& root) {
                root.SetTag(std::string(LevelManagerBase::TAG));
                SurvivalLevelManager& manager = root.AddComponent<SurvivalLevelManager>();
                manager.maxWaveTime = 30;
                manager.refillHealthWave = 5;
                manager.xpMultiplier = 1.5f;
                *hud = content::BuildLevelHud(root, manager, GameUi());
            }};
}

} // namespace menu_test
