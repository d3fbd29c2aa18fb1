/*
 * Ties a collider component to the physics scene through slot_, which the methods here test first
 * because it is null outside a scene. Enabling finds the scene through the PhysicsWorld module and
 * does nothing without one; disabling and destruction go through the slot's own scene instead.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

Collider::~Collider() {
    if (slot_) slot_->scene->DestroyCollider(*this);
}

void Collider::SetCenter(const Vec3& center) { center_ = center; }

void Collider::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

// Negative values and NaN both fail the comparison and become 0.
void Collider::SetFriction(float friction) { friction_ = friction >= 0.0f ? friction : 0.0f; }

void Collider::SetBounciness(float bounciness) { bounciness_ = Math::Clamp01(bounciness); }

Rigidbody* Collider::attachedRigidbody() const { return slot_ ? detail::PhysicsScene::OwnerOf(*slot_) : nullptr; }

void Collider::OnEnable() {
    if (auto* world = engine().GetModule<PhysicsWorld>()) world->scene().AddCollider(*this);
}

void Collider::OnDisable() {
    if (slot_) slot_->scene->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (slot_) slot_->shapeDirty = true;
}

} // namespace engine
