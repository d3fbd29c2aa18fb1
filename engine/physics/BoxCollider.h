#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box collider, axis-aligned in its object's local space.
class BoxCollider : public Collider {
  public:
    /// A box of the given full size around center.
    explicit BoxCollider(const Vec3& size = Vec3(1.0f), const Vec3& center = Vec3(0.0f));

    /// Full size along the local x, y and z axes. [units, > 0]
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

    ColliderShape shape() const override;

  private:
    Vec3 size_;
};

} // namespace engine
