/*
 * Each tile passes its button's clicks to PlayerData together with a selection count that all
 * tiles share. The SelectHandler put on the button zeroes that count when the selection leaves, so
 * only repeated clicks on one tile raise it.
 */
#include "game/ui/SkinInfoPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/SelectHandler.h"

int SkinInfoPanel::selectCount = 0;
engine::StaticReset SkinInfoPanel::staticReset([] { selectCount = 0; });

void SkinInfoPanel::OnFirstFrame() {
    if (skinButton) {
        skinButton->onClick.AddListener<&SkinInfoPanel::TrySelectSkin>(this);
        // A handler already present on the button is kept, not doubled.
        if (!skinButton->GetComponent<SelectHandler>()) skinButton->gameObject().AddComponent<SelectHandler>();
    }
    UpdateUI();
    PlayerData::onDataChanged.Subscribe<&SkinInfoPanel::UpdateUI>(this);
}

void SkinInfoPanel::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&SkinInfoPanel::UpdateUI>(this); }

void SkinInfoPanel::UpdateUI() {
    if (!PlayerData::instance || !lockedPanel) return;
    lockedPanel->SetActive(!PlayerData::instance->CheckSkinUnlocked(static_cast<int>(textureId)));
}

void SkinInfoPanel::TrySelectSkin() {
    if (!PlayerData::instance) return;
    // Counted before the attempt, so the first click passes 1. For a locked skin that can't be
    // unlocked, click 1 shows the preview text and click 2 the refusal.
    ++selectCount;
    const bool ok = PlayerData::instance->TrySelectTexture(static_cast<int>(textureId), selectCount);
    if (ok)
        ResultPanel::SetMessage(upgradePanelText, "NICE!");
    else if (selectCount < 2)
        ResultPanel::SetMessage(upgradePanelText, "PREVIEWING");
    else
        ResultPanel::SetMessage(upgradePanelText, "UPGRADE NOT AVAILABLE");
    // The routine runs on this component, so OnDisable has to hide the panel itself.
    StartRoutine(ResultPanel::Show(upgradePanel));
    if (selectionAudio) selectionAudio->Play();
}

void SkinInfoPanel::OnDisable() {
    if (upgradePanel) upgradePanel->SetActive(false);
}
