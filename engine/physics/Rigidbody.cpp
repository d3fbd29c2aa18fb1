/*
 * Holds what game code sets on a body and passes it to the simulation in different ways.
 * Velocities go straight to the Bullet body once a slot exists; drag, gravity and constraints are
 * stored and flagged through propertiesDirty; mass, kinematic state, forces and move targets are
 * only stored here for the scene, a friend class. Enabling hands the component to the scene and
 * disabling takes it out. Setters may run while there is no slot, so each use of the slot is
 * guarded.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

namespace {
// NaN, infinity and negative values become 0 instead of leaving the old setting: SetDrag(-2)
// stores 0.
float NonNegative(float v) { return (std::isfinite(v) && v > 0.0f) ? v : 0.0f; }
// A non-finite value would spread through the whole simulation; such input is dropped.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (slot_) slot_->scene->DestroyBody(*this);
}

void Rigidbody::PropertiesChanged() {
    if (slot_) slot_->propertiesDirty = true;
}

// A finite mass at or below 1e-4 is raised to 1e-4, so 0 becomes 0.0001; NaN and infinity keep the
// previous mass.
void Rigidbody::SetMass(float mass) {
    mass_ = (std::isfinite(mass) && mass > 1e-4f) ? mass : (std::isfinite(mass) ? 1e-4f : mass_);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = NonNegative(drag);
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    // Returning early also keeps a sleeping body asleep when nothing changes. A real change must
    // wake it, as a body at rest would not respond to the new gravity.
    if (use == useGravity_) return;
    useGravity_ = use;
    PropertiesChanged();
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }

void Rigidbody::SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    PropertiesChanged();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = NonNegative(radiansPerSecond); }

Vec3 Rigidbody::velocity() const {
    if (slot_ && slot_->inWorld) return detail::ToVec3(slot_->rigid->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!Finite(velocity)) return;
    velocity_ = velocity;
    if (slot_) {
        slot_->rigid->setLinearVelocity(detail::ToBt(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        if (slot_->inWorld) slot_->rigid->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (slot_ && slot_->inWorld) return detail::ToVec3(slot_->rigid->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    if (!Finite(angularVelocity)) return;
    angularVelocity_ = angularVelocity;
    if (slot_) {
        slot_->rigid->setAngularVelocity(detail::ToBt(angularVelocity));
        if (slot_->inWorld) slot_->rigid->activate(true);
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(const Vec3& position) {
    if (Finite(position)) transform().SetPosition(position);
}

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetRotation(const Quat& rotation) {
    // A quaternion of almost zero length has no direction to normalize, so it is ignored; (2, 0,
    // 0, 0) becomes (1, 0, 0, 0).
    if (Finite(rotation) && glm::length(rotation) > 1e-6f) transform().SetRotation(glm::normalize(rotation));
}

// A second call before the step replaces the target, whereas forces add up.
void Rigidbody::MovePosition(const Vec3& position) {
    if (!Finite(position)) return;
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!Finite(rotation) || glm::length(rotation) < 1e-6f) return;
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite(force)) return;
    // Each mode has its own sum because mass and step length count differently for each, so the
    // values cannot be mixed.
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        acceleration_ += force;
        break;
    case ForceMode::Impulse:
        impulse_ += force;
        break;
    case ForceMode::VelocityChange:
        velocityChange_ += force;
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Finite(torque)) return;
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        angularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        angularImpulse_ += torque;
        break;
    case ForceMode::VelocityChange:
        angularVelocityChange_ += torque;
        break;
    }
}

bool Rigidbody::IsSleeping() const {
    // Kinematic bodies and bodies outside the world report false, whatever their activation state.
    return slot_ && slot_->inWorld && !isKinematic_ && slot_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (slot_ && slot_->inWorld) slot_->rigid->activate(true);
}

void Rigidbody::OnEnable() {
    if (auto* world = engine().GetModule<PhysicsWorld>()) world->scene().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (slot_) slot_->scene->RemoveBody(*this);
}

} // namespace engine
