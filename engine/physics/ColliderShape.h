#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

/// The geometry of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    /// Kinds of shape.
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    /// Box: full size along x, y and z. [units, > 0]
    Vec3 size{1.0f};
    /// Sphere and capsule: radius. [units, > 0]
    float radius = 0.5f;
    /// Capsule: total height, caps included. [units, >= 2 * radius]
    float height = 2.0f;
    /// Capsule: axis of the height, 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    /// Mesh: vertex positions (owned by the collider).
    const std::vector<Vec3>* vertices = nullptr;
    /// Mesh: three vertex indices per triangle (owned by the collider).
    const std::vector<std::uint32_t>* indices = nullptr;
};

} // namespace engine
