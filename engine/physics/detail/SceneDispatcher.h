#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/RoundShapeAlgorithm.h"

namespace engine::detail {

/// The collision dispatcher of a physics scene.
///
/// Its list of contact manifolds is reserved up front (the manifolds themselves come from the configuration's pool).
/// A body that takes its one solid's shape itself (BodySlot::direct) meets others exactly as that shape did as the
/// only child of the body's compound: its pairs keep the compound's contact breaking threshold, and a pair of shapes
/// is looked at only while their own bounds overlap (the broadphase's bounds are wider), its contacts dropped as soon
/// as they do not. Capsules and spheres meet boxes, and capsules spheres, through RoundShapeAlgorithm.
class SceneDispatcher : public btCollisionDispatcher {
  public:
    /// Reserves room for manifolds manifolds alive at once.
    SceneDispatcher(btCollisionConfiguration* configuration, int manifolds);

    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;

  private:
    RoundShapeAlgorithm::CreateFunc round_;

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

} // namespace engine::detail
