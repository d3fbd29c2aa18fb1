#pragma once

namespace engine {

/// How Rigidbody::AddForce and AddTorque use their vector. All four are applied at the next physics step.
enum class ForceMode {
    /// A continuous force (newtons, or newton metres for torque), divided by the mass.
    Force,
    /// A continuous acceleration (units per second squared), whatever the mass.
    Acceleration,
    /// An instant impulse (newton seconds), divided by the mass.
    Impulse,
    /// An instant change of velocity (units per second), whatever the mass.
    VelocityChange,
};

} // namespace engine
