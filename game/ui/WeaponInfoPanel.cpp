/*
 * Turns the state in PlayerData into one weapon's lock overlays, step rows and button tints, and
 * turns taps into equip or upgrade requests. The tap handlers do not redraw anything themselves:
 * they call PlayerData, and the panel changes when PlayerData::onDataChanged calls UpdateUI.
 * Upgrade requests also end in a message on the result panel.
 */
#include "game/ui/WeaponInfoPanel.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/services/FirebaseManager.h"
#include "game/shell/OptionalUi.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UpgradeStepRow.h"

namespace {
using optional_ui::Show;

// Colours the graphic the button names as its target; a missing button or graphic is skipped.
void Tint(engine::Button* button, const engine::Vec4& colour) {
    if (!button) return;
    if (engine::Graphic* graphic = button->targetGraphic()) graphic->SetColor(colour);
}
} // namespace

void WeaponInfoPanel::OnFirstFrame() {
    if (leftWeaponButton) leftWeaponButton->onClick.AddListener<&WeaponInfoPanel::TrySelectLeftWeapon>(this);
    if (rightWeaponButton) rightWeaponButton->onClick.AddListener<&WeaponInfoPanel::TrySelectRightWeapon>(this);
    if (fireRateUpgradeButton) fireRateUpgradeButton->onClick.AddListener<&WeaponInfoPanel::TryUpgradeFireRate>(this);
    if (damageUpgradeButton) damageUpgradeButton->onClick.AddListener<&WeaponInfoPanel::TryUpgradeDamage>(this);
    // The event only reports later changes, so without this first draw the panel would keep its
    // scene look until the next one.
    UpdateUI();
    PlayerData::onDataChanged.Subscribe<&WeaponInfoPanel::UpdateUI>(this);
}

// The event is static and can outlive the panel; a listener left behind would be called on a
// destroyed object.
void WeaponInfoPanel::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&WeaponInfoPanel::UpdateUI>(this); }

void WeaponInfoPanel::UpdateUI() {
    if (!PlayerData::instance) return;
    if (PlayerData::instance->CheckLevelUnlocked(unlockLevelIndex)) {
        Show(mainLockedPanel, false);
        Show(leftWeaponLockedPanel, false);
        Show(rightWeaponLockedPanel, false);
        UpdateWeaponStats();
    } else {
        Show(mainLockedPanel, true);
        Show(leftWeaponLockedPanel, true);
        Show(rightWeaponLockedPanel, true);
    }
    // Outside the branch, so markers and tints stay current while the weapon is locked. The step
    // rows are not redrawn then and keep their last contents.
    UpdateWeaponButtons();
}

// Reads PlayerData::instance without a check, so it must exist by now; UpdateUI tests it first.
void WeaponInfoPanel::UpdateWeaponStats() {
    const PlayerData& data = *PlayerData::instance;
    const WeaponName name = weaponName;
    // Values are scaled by 1000 and divided by 10. A fall from 0.5 to 0.25 gives (250 - 500) / 10
    // = -25, which brings its own minus sign, hence no plus sign here.
    UpgradeStepRow::Draw(
        fireRateValueTexts, data.GetFireRateIndex(weaponIndex),
        [&](int i) { return static_cast<int>(1000.0f * data.GetFireRateValue(name, i)); }, 10, false, mainTextMaterial,
        altTextMaterial);
    // Scaling by 10 keeps one decimal until the final division, which drops the rest. With steps
    // of 1.5 and 3.0, the current cell shows 15 / 10 = 1 and the next one (30 - 15) / 10 = "+1".
    UpgradeStepRow::Draw(
        damageValueTexts, data.GetDamageValueIndex(weaponIndex),
        [&](int i) { return static_cast<int>(10.0f * data.GetDamageValue(name, i)); }, 10, true, mainTextMaterial,
        altTextMaterial);
}

// Compares by weaponName, while the equip calls pass weaponIndex, so both must name the same
// weapon or the wrong panel lights up. Each hand is tested on its own.
void WeaponInfoPanel::UpdateWeaponButtons() {
    const PlayerData& data = *PlayerData::instance;
    const bool left = data.GetLeftWeaponName() == weaponName;
    const bool right = data.GetRightWeaponName() == weaponName;
    Show(leftActiveText, left);
    Tint(leftWeaponButton, left ? activeButtonColor : inActiveButtonColor);
    Show(rightActiveText, right);
    Tint(rightWeaponButton, right ? activeButtonColor : inActiveButtonColor);
}

void WeaponInfoPanel::TrySelectLeftWeapon() {
    if (!PlayerData::instance) return;
    // PlayerData decides whether the weapon may be equipped. Only a success is reported to
    // analytics, but the click sounds either way.
    if (PlayerData::instance->TrySetLeftWeapon(weaponIndex, unlockLevelIndex)) {
        if (FirebaseManager::instance) FirebaseManager::instance->WeaponEquipped(weaponName);
    } else {
        engine::Log("Weapon select failed");
    }
    PlayClick();
}

void WeaponInfoPanel::TrySelectRightWeapon() {
    if (!PlayerData::instance) return;
    if (PlayerData::instance->TrySetRightWeapon(weaponIndex, unlockLevelIndex)) {
        if (FirebaseManager::instance) FirebaseManager::instance->WeaponEquipped(weaponName);
    } else {
        engine::Log("Weapon select failed");
    }
    PlayClick();
}

void WeaponInfoPanel::TryUpgradeFireRate() {
    if (PlayerData::instance) StartResult(PlayerData::instance->TryUpgradeFireRate(weaponIndex));
}

void WeaponInfoPanel::TryUpgradeDamage() {
    if (PlayerData::instance) StartResult(PlayerData::instance->TryUpgradeDamage(weaponIndex));
}

// Sets the text first and then shows the panel, so it does not open with the previous message.
void WeaponInfoPanel::StartResult(PlayerData::QueryResult result) {
    switch (result) {
    case PlayerData::QueryResult::UpgradeNotAvailable:
        ResultPanel::SetMessage(upgradePanelText, "UPGRADE NOT AVAILABLE");
        break;
    case PlayerData::QueryResult::UpgradeMaxed:
        ResultPanel::SetMessage(upgradePanelText, "UPGRADE MAXED OUT");
        break;
    case PlayerData::QueryResult::UpgradeSuccessful:
        ResultPanel::SetMessage(upgradePanelText, "UPGRADE SUCCESSFUL");
        if (FirebaseManager::instance) FirebaseManager::instance->WeaponUpgraded(weaponName);
        break;
    // A new QueryResult value needs its own case here; until then it throws before the panel is
    // shown.
    default:
        throw std::runtime_error("Query result not implemented");
    }
    StartRoutine(ResultPanel::Show(upgradePanel));
}

void WeaponInfoPanel::PlayClick() {
    if (selectionAudio) selectionAudio->Play();
}

void WeaponInfoPanel::OnDisable() {
    if (upgradePanel) upgradePanel->SetActive(false);
}
