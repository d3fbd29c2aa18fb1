#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/StaticReset.h"
#include "game/progress/PlayerDataAnalytics.h"
#include "game/weapons/WeaponName.h"
#include "sdk/DependencyStatus.h"

namespace sdk {
class Analytics;
}

/// The game-wide manager of analytics events and dynamic links (Firebase).
///
/// It follows the game-wide manager pattern (see GameManager). At start-up it asks the analytics SDK to check
/// its dependencies and, once the check has answered (on the main thread), reports "Firebase" to the loading
/// screen, whether the check succeeded or not; after a successful check it listens for dynamic links. Each
/// event operation builds the event's parameters from its arguments and the player's loadout and hands it to
/// the SDK at once, ready or not. Nothing is queued, counted or stored by the game.
///
/// It is also the progress model's analytics (PlayerDataAnalytics::current once it has claimed `instance`).
class FirebaseManager : public GameWideManager<FirebaseManager>, public PlayerDataAnalytics {
  public:
    /// Source name of this manager's report to the loading screen.
    static constexpr std::string_view LOADING_SOURCE = "Firebase";
    /// The game's virtual currency (the upgrade point) as analytics names it.
    static constexpr std::string_view VIRTUAL_CURRENCY_NAME = "Upgrade_Chip";


    /// True once the dependency check answered that the SDK can run.
    static bool IsReady() { return isReady; }

    /// A skin was equipped or unlocked: select-content with "Skin_Equip" = the skin's name.
    void SkinEquipped(int textureId) override;
    /// A weapon was equipped: select-content with "Weapon_Equip" = the weapon's name.
    void WeaponEquipped(WeaponName weaponName);
    /// A fire-rate or damage step was bought: select-content with "Weapon_Upgrade" = the weapon's name.
    void WeaponUpgraded(WeaponName weaponName);
    /// A health step was bought: select-content with "Health_Upgrade" = the new maximum health.
    void HealthUpgraded();
    /// A classic level won with a better medal: "Classic_Completed_3". [time: whole seconds]
    void ClassicLevelCompleted(int levelIndex, int levelVariantIndex, int zombiesScrapped, int time);
    /// A survival game over: "Survival_Completed_3". [time: whole seconds]
    void SurvivalLevelCompleted(int levelIndex, int time, int zombiesScrapped, int waveLevel);
    /// XP levels gained: earn-virtual-currency with value and the currency's name.
    void EarnedVirtualCurrency(int value) override;
    /// Upgrade points spent: spend-virtual-currency with the item, value and the currency's name.
    void SpentVirtualCurrency(const std::string& itemName, int value) override;
    /// A new XP level: level-up with character "Ball" and the level.
    void LevelUp(int level) override;

    /// A dynamic link arrived: logs "Received dynamic link <url>".
    void OnDynamicLink(const std::string& url);

    /// Subscribes Initialize to the loading screen's onInitialize.
    void OnCreate() override;
    /// Leaves onInitialize and the dynamic links, and gives up `instance`.
    void OnDestroy() override;

  private:
    friend class GameWideManager<FirebaseManager>;
    void Initialize();
    void OnDependencyCheck(sdk::DependencyStatus status);
    void SelectContent(std::string_view parameterName, std::string_view value);
    sdk::Analytics* Analytics() const;
    static void Report();

    static bool isReady;
    static engine::StaticReset staticReset;

    int linkListener = 0;
    // Answers from the SDK check it, so that none reaches a destroyed manager.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
