/*
 * Stores a capsule's radius, height and axis, marks the shape for rebuilding when one of them
 * really changes, and packs them into a ColliderShape on request.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center)
    : radius_(radius), height_(height), direction_(direction) {
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // An out-of-range axis is replaced only here: with 7 stored, direction() still returns 7 while
    // the shape gets 1 (Y_AXIS).
    s.direction = (direction_ >= X_AXIS && direction_ <= Z_AXIS) ? direction_ : Y_AXIS;
    return s;
}

} // namespace engine
