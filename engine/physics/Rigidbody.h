#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

namespace detail {
struct BodySlot;
class PhysicsScene;
} // namespace detail

/// A simulated body. The colliders on its object and below it (down to the next Rigidbody) form its shape.
///
/// A dynamic body is moved by the simulation, which writes its object's world position and rotation after every
/// physics step. A kinematic body is moved only by code and pushes dynamic bodies out of its way. Code may move the
/// object's transform at any time; the body follows at the next step (a teleport: dynamic bodies keep their
/// velocity). Velocities read back what the last step left, or what was set since. Forces are gathered and applied
/// at the next step. Properties set before the world has seen the body are kept and applied when it does.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Mass. [kg, > 0]
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear drag: velocity shrinks by the factor 1 / (1 + drag * dt) each step. [>= 0]
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, like drag for the angular velocity. [>= 0]
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Whether the world's gravity acts on the body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// Whether the body is moved by code only.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Whether the body collides and meets triggers at all; off, it leaves every trigger it was in.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    /// Frozen axes of position and rotation.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Largest angular speed the simulation lets the body reach. [radians/s, > 0]
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// World velocity. [units/s]
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// World angular velocity, axis times speed. [radians/s]
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    /// The object's world position.
    Vec3 position() const;
    /// Places the body at once (a teleport; the transform follows).
    void SetPosition(const Vec3& position);
    /// The object's world rotation.
    Quat rotation() const;
    /// Turns the body at once, frozen rotation axes or not (the transform follows).
    void SetRotation(const Quat& rotation);
    /// Moves the body to position during the next step: a kinematic body gets the matching velocity and pushes
    /// what is in its way; a dynamic body is placed there.
    void MovePosition(const Vec3& position);
    /// Turns the body to rotation during the next step, like MovePosition.
    void MoveRotation(const Quat& rotation);

    /// Adds a force, acceleration, impulse or velocity change through the centre (world axes).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque, angular acceleration, angular impulse or angular velocity change (world axes).
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// True while the simulation has put the body to rest.
    bool IsSleeping() const;
    /// Wakes the body up.
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::PhysicsScene;

    void PropertiesChanged();

    detail::BodySlot* slot_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;

    // Kept here until the world has made the body, then read from and written to the simulation.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    // Gathered between steps.
    Vec3 force_{0.0f};
    Vec3 acceleration_{0.0f};
    Vec3 impulse_{0.0f};
    Vec3 velocityChange_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 angularAcceleration_{0.0f};
    Vec3 angularImpulse_{0.0f};
    Vec3 angularVelocityChange_{0.0f};
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
};

} // namespace engine
