#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::detail {

class PhysicsScene;

/// Decides once per pair of objects whose bounds start to overlap: never two parts of one body, and only objects
/// with layers that meet (a body stands for the layers of all its solids). Every input it reads changes only together with a re-add of the object, which makes the broadphase
/// ask again.
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    /// For Bullet's compound child callbacks: the layers of two child shapes' colliders meet.
    static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);

  private:
    const PhysicsScene& scene_;
};

} // namespace engine::detail
