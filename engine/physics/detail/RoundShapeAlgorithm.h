#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace engine::detail {

/// Contacts of a round shape (a capsule or a sphere: a segment or a point rounded by its radius) with a box, and of a
/// capsule with a sphere, found directly where their cores have one closest pair of points, each core then rounded by
/// its margin as the general convex test rounds them:
/// - a capsule and a box, when the capsule stands along one of the box's axes wholly beyond one of its faces (a
///   walker on the floor or on a crate, under a ceiling): the near end of the capsule's core against the box's core;
/// - a capsule and a sphere (a ball, a range around the robot), when the sphere's centre is off the capsule's core:
///   the centre against the nearest point of the core;
/// - a sphere and a box (the robot's ball, a bolt, a grenade), when the centre is outside the box's core: the centre
///   against the nearest point of that core.
/// Every other placement (a capsule lying or tilted by a box, beside a wall, cores overlapping) goes to the general
/// convex test, which shares the manifold.
class RoundShapeAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    RoundShapeAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                        const btCollisionObjectWrapper* body1Wrap, btConvexPenetrationDepthSolver* depthSolver);
    ~RoundShapeAlgorithm() override;
    RoundShapeAlgorithm(const RoundShapeAlgorithm&) = delete;
    RoundShapeAlgorithm& operator=(const RoundShapeAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    /// Makes the algorithm for a capsule and a box or a sphere, or a sphere and a box, in either order.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
        btGjkEpaPenetrationDepthSolver depthSolver;
    };

  private:
    /// Reports the closest points of the cores found directly; false when the placement needs the general test.
    bool DirectContact(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                       btManifoldResult& resultOut) const;

    btConvexPenetrationDepthSolver* depthSolver_;
    btPersistentManifold* manifold_ = nullptr;
    /// The general convex test, made on first need, on this algorithm's manifold.
    btConvexConvexAlgorithm* general_ = nullptr;
    alignas(btConvexConvexAlgorithm) unsigned char generalStorage_[sizeof(btConvexConvexAlgorithm)];
};

} // namespace engine::detail
