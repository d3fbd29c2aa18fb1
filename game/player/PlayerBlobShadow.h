#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class PhysicsWorld;
class Transform;
} // namespace engine

/// Keeps a flat shadow (a ground decal on this object, a child of the robot) on the ground under the player's
/// robot in place of a real-time shadow. Every late step it casts a ray straight down from the robot and puts
/// the shadow at the ground point, in a fixed world orientation: it stays on the floor while the robot jumps and
/// ignores the ball's rolling. Out of the ray's reach (a high jump, a gap) it stays where it was last placed.
///
/// When the game manager says blob shadows are not used, the shadow removes its own object on its first frame.
class PlayerBlobShadow : public engine::Component {
  public:
    /// Authored: layers that count as ground (a physics layer mask).
    int groundLayerMask = -1;
    /// Authored: how far below the robot the ground is searched. [units, > 0]
    float maxDistance = 10.0f;
    /// Authored: offset added to the ground point. [units, world]
    engine::Vec3 shadowPosition{0.0f};
    /// Authored: the shadow's fixed world orientation as Euler angles. [degrees]
    engine::Vec3 shadowRotation{0.0f};
    /// The robot: the shadow's parent at its first frame (not owned).
    engine::Transform* parent = nullptr;

    void OnFirstFrame() override;
    void OnLateStep() override;

  private:
    engine::PhysicsWorld* physics = nullptr;
    engine::Vec3 groundPoint{0.0f};
    bool hasGroundPoint = false;
    bool removed = false;
};
