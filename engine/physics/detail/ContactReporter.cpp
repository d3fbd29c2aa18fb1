/*
 * Turns one contact event into component callbacks for one side of a pair. Deliver finds the
 * receiving objects, fills a Collision from the pair if there is one, and hands it to SendTo,
 * which picks the callback by event kind and skips inactive objects and components. Telling both
 * colliders takes two calls, with self and other exchanged and selfIsA flipped.
 */
#include "engine/physics/detail/ContactReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderSlot.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

void SendTo(GameObject& object, ContactTracker::EventKind kind, Collider& other, Collision* collision) {
    if (!object.activeInHierarchy()) return;
    // Callbacks may add components; the list is read afresh each time round.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (!comp->isActiveAndEnabled()) continue;
        switch (kind) {
        case ContactTracker::EventKind::Enter:
            Guarded([&] { comp->OnTriggerEnter(other); });
            break;
        case ContactTracker::EventKind::Exit:
            Guarded([&] { comp->OnTriggerExit(other); });
            break;
        case ContactTracker::EventKind::Collide:
            Guarded([&] { comp->OnCollision(*collision); });
            break;
        }
    }
}

} // namespace

void ContactReporter::Deliver(ColliderSlot& self, ColliderSlot& other, ContactTracker::EventKind kind,
                              const ContactTracker::Pair* pair, bool selfIsA) {
    Collider* selfCollider = self.collider;
    Collider* otherCollider = other.collider;
    if (!selfCollider || !otherCollider) return;
    GameObject& first = selfCollider->gameObject();
    GameObject* second = self.owner ? &self.owner->body->gameObject() : nullptr;
    // When the collider sits on the body's own object, a second send would tell the same
    // components twice.
    if (second == &first) second = nullptr;

    Collision collision;
    if (pair) {
        collision.collider = otherCollider;
        collision.gameObject = &otherCollider->gameObject();
        collision.rigidbody = PhysicsScene::OwnerOf(other);
        // Velocities from before the step are used because the solver has already altered the
        // current ones. A collider without a body counts as at rest: self falling at (0, -5, 0)
        // onto a static floor gives (0, 5, 0).
        const btVector3 vSelf = self.owner ? self.owner->stepVelocity : btVector3(0, 0, 0);
        const btVector3 vOther = other.owner ? other.owner->stepVelocity : btVector3(0, 0, 0);
        collision.relativeVelocity = ToVec3(vOther - vSelf);
        collision.contactCount = pair->sampleCount;
        for (int i = 0; i < pair->sampleCount; ++i) {
            const ContactTracker::Sample& s = pair->samples[static_cast<std::size_t>(i)];
            ContactPoint& cp = collision.contacts[static_cast<std::size_t>(i)];
            cp.point = ToVec3(s.point);
            // Stored normals point towards a, so they are flipped when self is b and end up
            // pointing towards self. A ball resting on a floor gets (0, 1, 0), the floor (0, -1,
            // 0).
            cp.normal = ToVec3(selfIsA ? s.normal : -s.normal);
            cp.separation = s.separation;
            cp.thisCollider = selfCollider;
            cp.otherCollider = otherCollider;
        }
        if (collision.contactCount > 0) collision.normal = collision.contacts[0].normal;
    }
    SendTo(first, kind, *otherCollider, &collision);
    if (second) SendTo(*second, kind, *otherCollider, &collision);
}

} // namespace engine::detail
