/*
 * Sets a level page's locked overlay from PlayerData on the first frame and again on
 * onDataChanged.
 */
#include "game/ui/LevelSelect.h"

#include "engine/core/GameObject.h"
#include "game/progress/PlayerData.h"

namespace Main_Menu {

void LevelSelect::OnFirstFrame() {
    UpdateUI();
    PlayerData::onDataChanged.Subscribe<&LevelSelect::UpdateUI>(this);
}

// The event is static and can outlive the page, so the subscription must end here.
void LevelSelect::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&LevelSelect::UpdateUI>(this); }

void LevelSelect::UpdateUI() {
    if (!PlayerData::instance || !lockedPanel) return;
    lockedPanel->SetActive(!PlayerData::instance->CheckLevelUnlocked(levelIndex));
}

} // namespace Main_Menu
