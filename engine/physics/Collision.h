#pragma once
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// What Component::OnCollision receives when two solid colliders start touching.
///
/// The data is transient: it lives for the duration of the callback; keep copies, not references.
struct Collision {
    /// Most contact points a collision carries.
    static constexpr int MAX_CONTACTS = 4;

    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other side's rigid body, or null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// Velocity of the other side relative to this one, just before the step in which they met. [units/s]
    Vec3 relativeVelocity{0.0f};
    /// Normal of the first contact, pointing from the other collider towards this one.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    /// Number of valid entries in contacts, 1 to MAX_CONTACTS.
    int contactCount = 0;
    /// The contact points.
    std::array<ContactPoint, MAX_CONTACTS> contacts{};

    /// Contact i (0 to contactCount - 1).
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

} // namespace engine
