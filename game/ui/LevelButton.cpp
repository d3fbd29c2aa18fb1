/*
 * Chooses, once on the first frame, which overlay a level variant's button shows and whether it
 * can be pressed, then asks GameManager to load the variant on a click. Overlays are only switched
 * on here, so they have to start hidden.
 */
#include "game/ui/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/PlayerData.h"
#include "game/shell/GameManager.h"

namespace Main_Menu {
namespace {
void Show(engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
}
} // namespace

void LevelButton::OnFirstFrame() {
    button = GetComponent<engine::Button>();
    // Bound before the PlayerData test, so without player data the button still launches but shows
    // neither medal nor lock.
    if (button) button->onClick.AddListener<&LevelButton::TryLaunchLevel>(this);
    if (!PlayerData::instance) return;
    const PlayerData& data = *PlayerData::instance;
    if (data.CheckLevelVariantUnlocked(levelIndex, levelVariantIndex)) {
        switch (data.GetLevelWinType(levelIndex, levelVariantIndex)) {
        case LevelWinType::Gold:
            Show(goldStarPanel);
            break;
        case LevelWinType::Silver:
            Show(silverStarPanel);
            break;
        case LevelWinType::Bronze:
            Show(bronzeStarPanel);
            break;
        case LevelWinType::NoWin:
            break;
        }
    } else {
        Show(lockedPanel);
        // TryLaunchLevel does not check the lock, so this is what keeps a locked variant from
        // being clicked.
        if (button) button->SetInteractable(false);
    }
}

void LevelButton::TryLaunchLevel() {
    if (GameManager::instance) GameManager::instance->LoadLevel(LevelType::Classic, levelIndex, levelVariantIndex);
}

} // namespace Main_Menu
