#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class LevelManagerBase;

/// A blood decal laid where an enemy died: it lies flat on the ground turned like the enemy's heading, shrinks
/// away over its life time (on game time, so not while paused) and then goes back to the level's blood pool.
class BloodQuad : public engine::Component {
public:
    /// The level manager whose pool the decal returns to (set by SetUp).
    LevelManagerBase* levelManager = nullptr;
    /// Seconds of game time the decal lives (set by SetUp). [> 0]
    float lifeTime = 4.0f;
    /// The decal's mesh renderer, looked up on creation.
    engine::MeshRenderer* meshRenderer = nullptr;

    /// Remembers the level manager and the life time.
    void SetUp(LevelManagerBase* manager, float life);
    /// Detaches the decal, places it flat at position's x and z (a little above the ground) turned by rotation's
    /// y (Euler degrees), gives it material and starts its life.
    void Activate(const engine::Vec3& position, const engine::Vec3& rotation, engine::Material* material);

    void OnCreate() override;

private:
    engine::Routine StartLife();
};
