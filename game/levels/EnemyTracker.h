#pragma once
#include "engine/core/Component.h"
#include "game/levels/ZombieType.h"

class LevelManagerBase;

/// Sits on every enemy template and tells the level when its pooled enemy is brought into play and when it
/// dies. The first enable, while the pool makes the enemy, only finds the level manager; every later enable
/// counts as a spawn.
class EnemyTracker : public engine::Component {
public:
    /// Template setting: the enemy's type.
    ZombieType zombieType = ZombieType::Creeper;
    /// The level manager (tag "Level Manager"), found on the first enable.
    LevelManagerBase* levelManager = nullptr;

    /// The enemy's health reached zero: the level counts the kill, lays blood and takes the enemy back.
    void EnemyDied();

    void OnEnable() override;

private:
    bool firstEnable = true;
};
