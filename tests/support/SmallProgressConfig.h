#pragma once
#include "game/progress/PlayerDataConfig.h"

namespace voltrun {

/// Small progress tables that make every rule visible: 3 weapons of 3 fire-rate and damage steps, 3 health steps,
/// 3 classic levels of 9 variants (the third not playable in this build), 2 survival levels, skins priced 0 to 6
/// points, saved as "Cloud Save" and "PlayerData". Fixtures change the values their tests turn on.
inline PlayerDataConfig SmallProgressConfig() {
    PlayerDataConfig config;
    config.currSaveVersion = 2;
    config.googleSaveFileName = "Cloud Save";
    config.localSaveFileName = "PlayerData";
    config.weaponData = {
        {WeaponName::Blaster, {0.3f, 0.2f, 0.1f}, {10, 20, 30}},
        {WeaponName::GrenadeLauncher, {1.5f, 1.2f, 0.9f}, {50, 60, 70}},
        {WeaponName::LitSabre, {0.8f, 0.6f, 0.4f}, {25, 35, 45}},
    };
    config.weaponUpgradePrice = 2;
    config.healthUpgradeValues = {100, 120, 140};
    config.healthUpgradePrice = 1;
    config.demoLevels = {1, 1, 0};
    config.startingUpgrades = 0;
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.skinUnlockPrices = {0, 1, 2, 3, 4, 5, 6};
    config.numClassicLevels = 3;
    config.numLevelVariants = 9;
    config.nextClassicLevelUnlockIndex = 2;
    config.numSurvivalLevels = 2;
    return config;
}

} // namespace voltrun
