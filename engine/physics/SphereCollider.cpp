/*
 * Stores a sphere's radius, describes it through shape(), and calls ShapeChanged only when the
 * radius differs from the one already held.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace engine
