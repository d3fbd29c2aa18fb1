#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

/// Settings of a physics world; the capacities are reserved up front so that play does not grow them.
struct PhysicsSettings {
    /// Acceleration of gravity. [units/s^2]
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Rigid bodies reserved for. [> 0]
    int bodyCapacity = 1024;
    /// Colliders reserved for. [> 0]
    int colliderCapacity = 4096;
    /// Touching collider pairs reserved for. [> 0]
    int contactCapacity = 4096;
    /// Solver iterations per step; more is stiffer and slower. [> 0]
    int solverIterations = 10;
};

} // namespace engine
