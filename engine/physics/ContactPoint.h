#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

class Collider;

/// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
    /// World position of the contact (midway between the two surfaces).
    Vec3 point{0.0f};
    /// Unit world normal pointing from the other collider towards this one.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    /// Distance between the surfaces; negative while they overlap. [units]
    float separation = 0.0f;
    /// The collider that receives this contact.
    Collider* thisCollider = nullptr;
    /// The collider it touches.
    Collider* otherCollider = nullptr;
};

} // namespace engine
