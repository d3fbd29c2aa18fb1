#pragma once

namespace engine {

/// Axes along which a rigid body may not move or about which it may not turn (world axes). Flags combine with |.
///
/// Setting the rotation directly (Rigidbody::SetRotation, MoveRotation) still turns a body whose rotation is frozen.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// Both sets of flags.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// The flags common to both.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
/// True when every flag of which is set in value.
constexpr bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints which) {
    return (static_cast<unsigned>(value) & static_cast<unsigned>(which)) == static_cast<unsigned>(which);
}

} // namespace engine
