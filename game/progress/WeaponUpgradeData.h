#pragma once
#include <cstdint>

/// Upgrade steps of one weapon in the save record, parallel to the configured weapon tables.
struct WeaponUpgradeData {
    /// Current step in the weapon's fire-rate table.
    std::int32_t fireRateIndex = 0;
    /// Current step in the weapon's damage table.
    std::int32_t damageIndex = 0;

    bool operator==(const WeaponUpgradeData&) const = default;
};
