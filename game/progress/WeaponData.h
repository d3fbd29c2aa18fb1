#pragma once
#include <vector>

#include "game/weapons/WeaponName.h"

/// The upgrade tables of one weapon. The number of steps of a table is its length.
struct WeaponData {
    /// The weapon this entry describes.
    WeaponName weaponName = WeaponName::Blaster;
    /// Fire delay handed to the weapon at each fire-rate step. [seconds, > 0]
    std::vector<float> fireRateValues;
    /// Damage of one hit at each damage step.
    std::vector<float> damageValues;

    bool operator==(const WeaponData&) const = default;
};
