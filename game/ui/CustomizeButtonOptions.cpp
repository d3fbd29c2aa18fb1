/*
 * Connects the customisation screen to PlayerData. UpdateUI draws the health steps, the experience
 * bar and the upgrades left, once at the start and again whenever the data reports a change. The
 * health button asks PlayerData for the upgrade and shows its answer in the result panel.
 */
#include "game/ui/CustomizeButtonOptions.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UpgradeStepRow.h"

void CustomizeButtonOptions::OnFirstFrame() {
    if (healthUpgradeButton) healthUpgradeButton->onClick.AddListener<&CustomizeButtonOptions::TryUpgradeHealth>(this);
    if (backButton) backButton->onClick.AddListener<&CustomizeButtonOptions::ResetPlayerDataTempValues>(this);
    // Drawn once by hand, since the subscription below only brings later changes.
    UpdateUI();
    PlayerData::onDataChanged.Subscribe<&CustomizeButtonOptions::UpdateUI>(this);
}

void CustomizeButtonOptions::OnDestroy() {
    // The event is not owned by this component, so a subscription left behind would call a
    // destroyed object.
    PlayerData::onDataChanged.Unsubscribe<&CustomizeButtonOptions::UpdateUI>(this);
}

void CustomizeButtonOptions::UpdateUI() {
    if (!PlayerData::instance) return;
    const PlayerData& data = *PlayerData::instance;
    UpgradeStepRow::Draw(
        healthValueTexts, data.GetHealthUpgradeIndex(), [&](int i) { return data.GetHealthValue(i); }, 1, true,
        mainTextMaterial, altTextMaterial);
    const int xp = data.GetCurrXP();
    const int cap = data.GetXPCap();
    if (xpText) xpText->SetText(engine::Format::Int(xp) + " | " + engine::Format::Int(cap));
    // The casts keep the fraction: 50 of 200 fills 0.25, where integer division would give 0. A
    // cap of 0 leaves the bar empty.
    if (xpBar) xpBar->SetFillAmount(cap != 0 ? static_cast<float>(xp) / static_cast<float>(cap) : 0.0f);
    if (upgradesAvailableText)
        upgradesAvailableText->SetText("Available: " + engine::Format::Int(data.GetUpgradesAvailable()));
}

void CustomizeButtonOptions::TryUpgradeHealth() {
    if (!PlayerData::instance) return;
    switch (PlayerData::instance->TryUpgradeHealth()) {
    case PlayerData::QueryResult::UpgradeNotAvailable:
        ResultPanel::SetMessage(upgradeResponsePanelText, "UPGRADE NOT AVAILABLE");
        break;
    case PlayerData::QueryResult::UpgradeMaxed:
        ResultPanel::SetMessage(upgradeResponsePanelText, "UPGRADE MAXED OUT");
        break;
    case PlayerData::QueryResult::UpgradeSuccessful:
        ResultPanel::SetMessage(upgradeResponsePanelText, "UPGRADE SUCCESSFUL");
        // Only a successful upgrade is reported; refusals just show their message.
        if (FirebaseManager::instance) FirebaseManager::instance->HealthUpgraded();
        break;
    default:
        // A result without a case of its own throws before the panel is shown.
        throw std::runtime_error("Query result not implemented");
    }
    StartRoutine(ResultPanel::Show(upgradeResponsePanel));
}

void CustomizeButtonOptions::ResetPlayerDataTempValues() {
    if (PlayerData::instance) PlayerData::instance->SetupTempValues();
}

void CustomizeButtonOptions::OnDisable() {
    // Hides an answer still on display, so it is not there when the screen comes back.
    if (upgradeResponsePanel) upgradeResponsePanel->SetActive(false);
}
