#pragma once
#include "engine/core/Component.h"
#include "game/levels/ZombieType.h"

class LevelManagerBase;

/// A fixed spawner of a classic enemy combo: on its first frame it takes numZombies enemies of one type from
/// the level's pools, places them all on itself and activates them, stopping early when the enemy cap is
/// reached; then it removes itself.
class BasicSpawner : public engine::Component {
public:
    /// The type to place.
    ZombieType zombieType = ZombieType::Creeper;
    /// How many to place. [>= 0]
    int numZombies = 1;
    /// The level manager (tag "Level Manager"), found on the first frame.
    LevelManagerBase* levelManager = nullptr;

    void OnFirstFrame() override;
};
