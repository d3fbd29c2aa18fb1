#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderSlot;
class PhysicsScene;
} // namespace detail

/// Base of the collision shapes attached to scene objects.
///
/// A collider belongs to the nearest live Rigidbody on its object or up its parents and moves with it; without one
/// it is static (and is moved along when code moves its transform). A trigger takes no part in collisions: it
/// reports overlaps through OnTriggerEnter / OnTriggerExit. Contacts are sent to the components of the collider's
/// object and, when different, of its rigid body's object. Disabling the component (or deactivating the object)
/// takes the collider out of the world; the triggers it was in report an exit at the next physics step.
class Collider : public Component {
  public:
    Collider() = default;
    ~Collider() override;

    /// Offset of the shape from the object's origin, in the object's local space. [units]
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);
    /// Whether the collider is a trigger volume instead of a solid.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Surface friction; two touching solids use the product of theirs. A body uses its first solid's. [>= 0]
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Surface bounciness; a body uses its first solid's. [0, 1]
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The rigid body this collider moves with, or null when it is static (as of the last physics update).
    Rigidbody* attachedRigidbody() const;
    /// The geometry in the object's local space, before scale.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Subclasses call this when a setting of their shape changed; the shape is rebuilt before the next step.
    void ShapeChanged();

  private:
    friend class detail::PhysicsScene;

    detail::ColliderSlot* slot_ = nullptr;
    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

} // namespace engine
