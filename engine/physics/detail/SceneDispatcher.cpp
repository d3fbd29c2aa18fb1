/*
 * Decides which algorithm, contact threshold and bounds test a pair of collision objects gets. The
 * constructor fills the base dispatcher's table and installs NearCallback, which receives the
 * broadphase's pairs and either drops a pair or passes it on to Bullet's default callback. When an
 * algorithm asks for a manifold, getNewManifold replaces the threshold the base chose if a direct
 * body is involved.
 */
#include "engine/physics/detail/SceneDispatcher.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/CollisionGroups.h"

namespace engine::detail {
namespace {

// The user index is tested before the cast, since the user pointer is read as a BodySlot just for
// KIND_BODY. Null means another kind of object or a body that is not direct.
const BodySlot* DirectBody(const btCollisionObject& o) {
    if (o.getUserIndex2() != KIND_BODY) return nullptr;
    const auto* b = static_cast<const BodySlot*>(o.getUserPointer());
    return b->direct ? b : nullptr;
}

// The contact breaking threshold an object gives its pairs: a direct body's is its compound's.
btScalar ThresholdOf(const btCollisionObject& o) {
    if (const BodySlot* b = DirectBody(o)) return b->contactThreshold;
    return o.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold);
}

} // namespace

SceneDispatcher::SceneDispatcher(btCollisionConfiguration* configuration, int manifolds)
    : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(manifolds);
    setNearCallback(&SceneDispatcher::NearCallback);
    // The table is looked up by the ordered pair of shape types, so each combination is registered
    // in both orders.
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &round_);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &round_);
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &round_);
    registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &round_);
    registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &round_);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &round_);
}

btPersistentManifold* SceneDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    // Without the relative flag the base's fixed threshold stays. With it the smaller one wins:
    // 0.04 and 0.01 give 0.01.
    if (m && (getDispatcherFlags() & CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD) &&
        (DirectBody(*b0) || DirectBody(*b1)))
        m->setContactBreakingThreshold(std::min(ThresholdOf(*b0), ThresholdOf(*b1)));
    return m;
}

void SceneDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    // A compound on either side tests its children's bounds itself.
    if ((DirectBody(*o0) || DirectBody(*o1)) && !s0->isCompound() && !s1->isCompound() &&
        dispatcher.needsCollision(o0, o1)) {
        btVector3 min0, max0, min1, max1;
        s0->getAabb(o0->getWorldTransform(), min0, max0);
        s1->getAabb(o1->getWorldTransform(), min1, max1);
        if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) {
            // As a compound frees a child's algorithm, and with it the child's contacts, once their bounds part.
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                // Cleared so that the default callback makes a new algorithm when the bounds meet
                // again, instead of using freed memory.
                pair.m_algorithm = nullptr;
            }
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace engine::detail
