#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::detail {

class PhysicsScene;
struct ColliderSlot;

/// Ray callback keeping the nearest hit that passes the layer mask and the trigger rule.
struct NearestRay : btCollisionWorld::RayResultCallback {
    NearestRay(const PhysicsScene& s, int mask, bool triggers) : scene(s), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_collisionFilterGroup != 0; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

    const PhysicsScene& scene;
    int layerMask;
    bool hitTriggers;
    /// The collider hit, or null.
    ColliderSlot* slot = nullptr;
    /// World normal at the hit.
    btVector3 normal{0, 1, 0};
};

} // namespace engine::detail
