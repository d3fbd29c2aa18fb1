#pragma once
#include "engine/core/Component.h"

namespace engine {
struct Template;
}

/// Lets one level scene serve both modes: on creation it instantiates the level essentials of the current
/// level type (the classic or the survival set, each holding its level manager and in-level interface), whose
/// level manager runs its creation steps right here, then removes itself.
class LevelManagerSpawner : public engine::Component {
public:
    /// The classic mode's essentials, holding a ClassicLevelManager (not owned).
    const engine::Template* classicLevelEssentials = nullptr;
    /// The survival mode's essentials, holding a SurvivalLevelManager (not owned).
    const engine::Template* survivalLevelEssentials = nullptr;

    void OnCreate() override;
};
