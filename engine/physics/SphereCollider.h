#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider.
class SphereCollider : public Collider {
  public:
    /// A sphere of the given radius around center.
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.0f));

    /// Radius, scaled by the largest axis of the object's scale. [units, > 0]
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape shape() const override;

  private:
    float radius_;
};

} // namespace engine
