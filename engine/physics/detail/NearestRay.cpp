/*
 * Judges each hit a ray test reports and keeps the closest one whose collider is in play and
 * passes the trigger and layer rules.
 */
#include "engine/physics/detail/NearestRay.h"

#include "engine/physics/detail/ColliderSlot.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {

btScalar NearestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const btCollisionObject* o = r.m_collisionObject;
    // Only a compound's index names a child; for other shapes it may be a triangle.
    const int child =
        (r.m_localShapeInfo && o->getCollisionShape()->isCompound()) ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* c = scene.ColliderOf(o, child);
    // A refused hit returns the old fraction, so colliders behind it can still be found.
    if (!c || !c->registered || !c->placed) return m_closestHitFraction;
    if (c->trigger && !hitTriggers) return m_closestHitFraction;
    if (!((static_cast<unsigned>(layerMask) >> c->layer) & 1u)) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = o;
    slot = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}

} // namespace engine::detail
