#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace engine::detail {

/// Contacts between a capsule and a box.
///
/// A capsule standing along one of the box's axes wholly beyond one of its faces (a walker on the floor or on a
/// crate, under a ceiling) has one closest point to the box: the near end of its core against the box's core, each
/// rounded by its margin as the general convex test rounds them. That point is found directly; every other placement
/// (lying, tilted, beside a wall, cores overlapping) goes to the general convex test, which shares the manifold.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                        const btCollisionObjectWrapper* body1Wrap, btConvexPenetrationDepthSolver* depthSolver);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    /// Makes the algorithm for a capsule and a box, in either order.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
        btGjkEpaPenetrationDepthSolver depthSolver;
    };

  private:
    /// The closest points when the capsule stands beyond a face along the box's axis; false for any other placement.
    bool FaceContact(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                     btManifoldResult& resultOut) const;

    btConvexPenetrationDepthSolver* depthSolver_;
    btPersistentManifold* manifold_ = nullptr;
    /// The general convex test, made on first need, on this algorithm's manifold.
    btConvexConvexAlgorithm* general_ = nullptr;
    alignas(btConvexConvexAlgorithm) unsigned char generalStorage_[sizeof(btConvexConvexAlgorithm)];
};

} // namespace engine::detail
