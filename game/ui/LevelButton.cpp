/*
 * Keeps one level variant's button in step with the stored progress and launches the variant when
 * pressed. The first frame draws once and then subscribes UpdateUI to data changes; OnDestroy
 * removes that same subscription, so no later change calls a destroyed button.
 */
#include "game/ui/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/PlayerData.h"
#include "game/shell/GameManager.h"
#include "game/shell/OptionalUi.h"

namespace Main_Menu {
namespace {
using optional_ui::Show;
} // namespace

void LevelButton::OnFirstFrame() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.AddListener<&LevelButton::TryLaunchLevel>(this);
    UpdateUI();
    PlayerData::onDataChanged.Subscribe<&LevelButton::UpdateUI>(this);
}

void LevelButton::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&LevelButton::UpdateUI>(this); }

void LevelButton::UpdateUI() {
    if (!PlayerData::instance) return;
    const PlayerData& data = *PlayerData::instance;
    const bool unlocked = data.CheckLevelVariantUnlocked(levelIndex, levelVariantIndex);
    // A locked variant counts as NoWin whatever result is stored, so no medal shows beside the
    // lock; at most one of the three medal panels is on.
    const LevelWinType best = unlocked ? data.GetLevelWinType(levelIndex, levelVariantIndex) : LevelWinType::NoWin;
    // Every panel is set, not only shown: a newer copy of the progress may take a medal or a lock away as well.
    Show(goldStarPanel, best == LevelWinType::Gold);
    Show(silverStarPanel, best == LevelWinType::Silver);
    Show(bronzeStarPanel, best == LevelWinType::Bronze);
    Show(lockedPanel, !unlocked);
    if (button) button->SetInteractable(unlocked);
}

void LevelButton::TryLaunchLevel() {
    if (GameManager::instance) GameManager::instance->LoadLevel(LevelType::Classic, levelIndex, levelVariantIndex);
}

} // namespace Main_Menu
