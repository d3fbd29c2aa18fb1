#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"
#include "game/progress/PlayerData.h"
#include "game/ui/FontMaterial.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
} // namespace engine

/// One weapon's panel on the customisation screen: equip it in the left or right hand, buy fire-rate and
/// damage steps, and see the steps owned and to come. Locked until its unlock level is. Redraws on
/// PlayerData::onDataChanged; binds its four buttons on the first frame.
class WeaponInfoPanel : public engine::Component {
  public:
    /// The weapon shown; used for value lookups and analytics.
    WeaponName weaponName = WeaponName::Blaster;
    /// The weapon's position in PlayerData's weapon tables; names the same weapon as weaponName.
    int weaponIndex = 0;
    /// The classic level whose unlocking makes the weapon available.
    int unlockLevelIndex = 0;
    /// Lock overlays (not owned).
    engine::GameObject* mainLockedPanel = nullptr;
    engine::GameObject* leftWeaponLockedPanel = nullptr;
    engine::GameObject* rightWeaponLockedPanel = nullptr;
    /// Equip in the left or right hand (not owned).
    engine::Button* leftWeaponButton = nullptr;
    engine::Button* rightWeaponButton = nullptr;
    /// Markers shown while the weapon is equipped in that hand (not owned).
    engine::GameObject* leftActiveText = nullptr;
    engine::GameObject* rightActiveText = nullptr;
    /// Buys a fire-rate step (not owned).
    engine::Button* fireRateUpgradeButton = nullptr;
    /// One cell per fire-rate step (not owned).
    std::vector<engine::Text*> fireRateValueTexts;
    /// Buys a damage step (not owned).
    engine::Button* damageUpgradeButton = nullptr;
    /// One cell per damage step (not owned).
    std::vector<engine::Text*> damageValueTexts;
    /// Owned and current steps.
    FontMaterial mainTextMaterial;
    /// Steps still to buy.
    FontMaterial altTextMaterial;
    /// Tint of an equip button whose hand holds this weapon. RGBA in [0, 1].
    engine::Vec4 activeButtonColor{1.0f};
    /// Tint of an equip button whose hand holds another weapon. RGBA in [0, 1].
    engine::Vec4 inActiveButtonColor{1.0f};
    /// Click sound of the equip buttons (not owned; may be null).
    engine::AudioSource* selectionAudio = nullptr;
    /// Result panel and its text (not owned).
    engine::GameObject* upgradePanel = nullptr;
    engine::Text* upgradePanelText = nullptr;

    /// Equips the weapon on the left (a locked one is only previewed on the menu robot).
    void TrySelectLeftWeapon();
    /// Equips the weapon on the right (a locked one is only previewed on the menu robot).
    void TrySelectRightWeapon();
    /// Buys a fire-rate step and shows the result.
    void TryUpgradeFireRate();
    /// Buys a damage step and shows the result.
    void TryUpgradeDamage();
    /// Redraws the locks, the two rows (while unlocked) and the equip buttons.
    void UpdateUI();
    /// Redraws the fire-rate and damage rows.
    void UpdateWeaponStats();
    /// Redraws the equip markers and button tints from the equipped weapons.
    void UpdateWeaponButtons();

    /// Binds the buttons, redraws, then follows onDataChanged.
    void OnFirstFrame() override;
    /// Leaving the screen ends the notice's routine; the notice goes with it instead of waiting there.
    void OnDisable() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;

  private:
    void StartResult(PlayerData::QueryResult result);
    void PlayClick();
};
