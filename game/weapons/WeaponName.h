#pragma once

/// The player's weapons. Also reachable as Weapon::WeaponName; kept in its own small header because the save
/// record and the progress model store weapon names without needing the weapon classes.
enum class WeaponName : int {
    Blaster = 0,
    GrenadeLauncher = 1,
    LitSabre = 2,
};
