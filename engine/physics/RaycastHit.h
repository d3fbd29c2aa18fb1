#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

class Collider;
class Rigidbody;

/// The nearest hit of a ray cast.
struct RaycastHit {
    /// World position where the ray meets the surface.
    Vec3 point{0.0f};
    /// Unit world normal of the surface at the point.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    /// Distance from the ray's origin to the point. [units]
    float distance = 0.0f;
    /// The collider hit.
    Collider* collider = nullptr;
    /// That collider's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
};

} // namespace engine
