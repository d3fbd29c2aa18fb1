#pragma once

/// The six enemy types; they index the enemy pools, the decal materials and the survival spawn groups. Also
/// reachable as ZombieBase::ZombieType; kept in its own small header because the level manager counts and
/// pools enemies by type without needing the enemy classes.
enum class ZombieType : int {
    Creeper = 0,
    Chaser = 1,
    CreeperSummoner = 2,
    ChaserSummoner = 3,
    Shooter = 4,
    Missiler = 5,
};
