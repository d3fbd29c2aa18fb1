#pragma once
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/MathUtil.h"
#include "engine/physics/ColliderShape.h"

namespace engine::detail {

struct ColliderSlot;

/// Makes Bullet shapes from collider settings, and the mass properties of a body made of several.
class ShapeBuilder {
  public:
    /// Builds the slot's shape (and mesh arrays) from desc at the given absolute scale; bad sizes are clamped.
    static void Build(ColliderSlot& c, const ColliderShape& desc, const Vec3& scale);
    /// Diagonal inertia about the body origin of solids sharing mass by the volume of their bounds.
    static btVector3 Inertia(const std::vector<ColliderSlot*>& solids, float mass);
};

} // namespace engine::detail
