#pragma once
// The weapon names stored in the save record are the weapons' own enumeration.
#if __has_include("game/weapons/Weapon.h")
#include "game/weapons/Weapon.h"
#else
class Weapon {
public:
    enum class WeaponName : int { Blaster = 0, GrenadeLauncher = 1, LitSabre = 2 };
};
#endif
