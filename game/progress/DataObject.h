#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/progress/Int32Grid.h"
#include "game/progress/SurvivalLevelData.h"
#include "game/progress/WeaponUpgradeData.h"
#include "game/weapons/WeaponName.h"

/// The player's whole saved progress, in the member order of its stored form. An absent table (nullopt) is
/// stored as a null and is different from a table of length 0.
struct DataObject {
    /// Format version stamp written into every new record; never compared when loading.
    std::int32_t saveVersion = 0;
    /// Save generation counter; the copy with the larger age wins when local and cloud copies meet.
    std::int32_t saveAge = 0;
    /// Equipped left weapon.
    WeaponName leftWeaponName = WeaponName::Blaster;
    /// Equipped right weapon.
    WeaponName rightWeaponName = WeaponName::Blaster;
    /// Upgrade steps per configured weapon.
    std::optional<std::vector<WeaponUpgradeData>> weaponUpgradeData;
    /// Current health step.
    std::int32_t healthUpgradeIndex = 0;
    /// Equipped skin (a texture id).
    std::int32_t playerTextureIndex = 0;
    /// XP collected towards the next XP level.
    std::int32_t playerXP = 0;
    /// Current XP level, from 0.
    std::int32_t currXPLevel = 0;
    /// Unspent upgrade points.
    std::int32_t upgradesAvailable = 0;
    /// [classic level, variant]: 1 = unlocked.
    std::optional<Int32Grid> levelsUnlocked;
    /// Per skin: 1 = unlocked.
    std::optional<std::vector<std::int32_t>> skinsUnlocked;
    /// [classic level, variant]: best medal as a level win type value (3 = never won).
    std::optional<Int32Grid> levelWinTypes;
    /// Records per survival level.
    std::optional<std::vector<SurvivalLevelData>> survivalLevelData;
    /// Running total of scrapped enemies credited to the player.
    std::int32_t totalScrapCount = 0;

    bool operator==(const DataObject&) const = default;
};
