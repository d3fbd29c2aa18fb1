#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class RenderModule;
class Transform;
} // namespace engine

/// Keeps a flat shadow (a ground decal on this object, a child of the enemy) under an enemy in place of a
/// real-time shadow. Every late step it sits at the enemy's position plus a fixed offset, in a fixed world
/// orientation; there is no ground search, as enemies stay on the ground.
///
/// As a child of the enemy, the shadow keeps its world place when the enemy only moves; it is placed again only when
/// the enemy turns or is scaled, or something else moved the shadow, or the authored values changed.
///
/// Only the renderer reads the shadow: while the world draws nothing (a headless run) it is not placed at all.
///
/// When the game manager says blob shadows are not used, the shadow removes its own object on its first frame.
class ZombieBlobShadow : public engine::Component {
  public:
    /// Authored: offset from the enemy's position. [units, world]
    engine::Vec3 shadowPosition{0.0f};
    /// Authored: the shadow's fixed world orientation as Euler angles. [degrees]
    engine::Vec3 shadowRotation{0.0f};
    /// The enemy: the shadow's parent at its first frame (not owned).
    engine::Transform* parent = nullptr;

    void OnFirstFrame() override;
    void OnLateStep() override;

  private:
    bool removed = false;
    const engine::RenderModule* render = nullptr;
    /// What the shadow was last placed for: the parent's turn and scale (its own values too, when it is at the top),
    /// the authored values and the shadow's own placement version after it; and the world rotation it was given.
    bool placed = false;
    glm::mat3 placedUnder{1.0f};
    engine::Quat placedTurn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 placedScale{1.0f};
    engine::Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 placedPosition{0.0f};
    engine::Vec3 placedRotation{0.0f};
    unsigned placedVersion = 0;
};
