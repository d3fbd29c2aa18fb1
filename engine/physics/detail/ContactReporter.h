#pragma once
#include "engine/physics/detail/ContactTracker.h"

namespace engine::detail {

struct ColliderSlot;

/// Sends one contact event to the components of a collider's object and, when different, of its body's object.
class ContactReporter {
  public:
    /// Tells self's side that it met other; pair carries the contact points of a collision (null for triggers),
    /// whose normals point towards pair->a.
    static void Deliver(ColliderSlot& self, ColliderSlot& other, ContactTracker::EventKind kind,
                        const ContactTracker::Pair* pair, bool selfIsA);
};

} // namespace engine::detail
