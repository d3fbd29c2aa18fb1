#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with hemispherical caps along one local axis.
class CapsuleCollider : public Collider {
  public:
    /// Axis values for direction.
    static constexpr int X_AXIS = 0;
    static constexpr int Y_AXIS = 1;
    static constexpr int Z_AXIS = 2;

    /// A capsule of the given radius and total height along direction, around center.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = Y_AXIS,
                             const Vec3& center = Vec3(0.0f));

    /// Radius of the caps and the cylinder. [units, > 0]
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Total height, caps included; a height below twice the radius gives a sphere. [units]
    float height() const { return height_; }
    void SetHeight(float height);
    /// Local axis of the height: X_AXIS, Y_AXIS or Z_AXIS (others are taken as Y_AXIS).
    int direction() const { return direction_; }
    void SetDirection(int direction);

    ColliderShape shape() const override;

  private:
    float radius_;
    float height_;
    int direction_;
};

} // namespace engine
