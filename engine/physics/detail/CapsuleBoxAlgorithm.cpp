/*
 * Finds the contacts of one capsule and box pair for Bullet's dispatcher. Each processCollision
 * first tries a closed-form face test and, when that declines, runs the convex test, both writing
 * into one manifold whose points are refreshed last. The manifold and the convex test are made on
 * first use and kept between calls until the destructor gives them up.
 */
#include "engine/physics/detail/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <new>

namespace engine::detail {
namespace {

// How far off the box's axis the capsule's axis may lean and still count as standing along it.
constexpr btScalar AXIS_LEAN = 1e-6f;

} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0Wrap,
                                         const btCollisionObjectWrapper* body1Wrap,
                                         btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), depthSolver_(depthSolver) {}

// general_ sits in generalStorage_, so its destructor is called by hand and nothing is deleted. It
// goes first because it holds a pointer to the manifold released after it.
CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (general_) general_->~btConvexConvexAlgorithm();
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
    // Must precede both tests: addContactPoint stores into the manifold set here.
    resultOut->setPersistentManifold(manifold_);
    if (!FaceContact(body0Wrap, body1Wrap, *resultOut)) {
        if (!general_) {
            btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 1);
            ci.m_manifold = manifold_;
            // The manifold stays this algorithm's: the general test neither refreshes nor releases it.
            general_ = new (generalStorage_)
                btConvexConvexAlgorithm(manifold_, ci, body0Wrap, body1Wrap, depthSolver_, 0, 3);
        }
        general_->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    }
    resultOut->refreshContactPoints();
}

bool CapsuleBoxAlgorithm::FaceContact(const btCollisionObjectWrapper* body0Wrap,
                                      const btCollisionObjectWrapper* body1Wrap, btManifoldResult& resultOut) const {
    // The pair arrives in either order; the order decides the normal's sign and which surface the
    // point is given on.
    const bool capsuleFirst = body0Wrap->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? body0Wrap : body1Wrap;
    const btCollisionObjectWrapper* boxWrap = capsuleFirst ? body1Wrap : body0Wrap;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());

    // The capsule's core segment in the box's frame.
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform inBox = boxPose.inverseTimes(capsuleWrap->getWorldTransform());
    const btVector3 centre = inBox.getOrigin();
    const btVector3 axis = inBox.getBasis().getColumn(capsule->getUpAxis());
    // The axis with the largest absolute component. A capsule axis of (0, -1, 0) gives k = 1, i =
    // 2, j = 0, so standing upside down counts too.
    const int k = axis.closestAxis();
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    if (btFabs(axis[i]) > AXIS_LEAN || btFabs(axis[j]) > AXIS_LEAN) return false;

    // Wholly beyond the face across axis k: the core's near end is the capsule's closest point.
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    const btScalar reach = capsule->getHalfHeight() * btFabs(axis[k]);
    btVector3 end = centre;
    // With centre[k] = 2, reach = 0.5 and half[k] = 1 the near end is at 1.5, beyond the face. A
    // core that touches or crosses the face's plane is left to the convex test.
    if (centre[k] - reach > half[k])
        end[k] = centre[k] - reach;
    else if (centre[k] + reach < -half[k])
        end[k] = centre[k] + reach;
    else
        return false;
    // Clamping to the box's core gives its closest point, also past an edge: half (1, 1, 1) and
    // end (3, 1.5, 0) give near (1, 1, 0).
    btVector3 near = end;
    near.setMax(-half);
    near.setMin(half);
    const btVector3 gap = end - near;
    const btScalar length = gap.length();
    // Avoids dividing by zero below; written negated so that a NaN length is refused as well.
    if (!(length > SIMD_EPSILON)) return false;

    // From the box towards the capsule, in the world; both cores rounded by their margins.
    const btVector3 normal = boxPose.getBasis() * (gap / length);
    const btScalar capsuleMargin = capsule->getMargin();
    const btScalar boxMargin = box->getMargin();
    // Negative when the rounded surfaces overlap: length 0.5 with margins 0.3 and 0.04 leaves a
    // gap of 0.16.
    const btScalar distance = length - capsuleMargin - boxMargin;
    // Bullet expects the normal to point from the second body to the first and the point to lie on
    // the second body's surface.
    if (capsuleFirst)
        resultOut.addContactPoint(normal, boxPose(near) + normal * boxMargin, distance);
    else
        resultOut.addContactPoint(-normal, boxPose(end) - normal * capsuleMargin, distance);
    return true;
}

// The memory comes from the dispatcher, hence placement new. The algorithm keeps a pointer to this
// object's depthSolver, so this object must outlive it.
btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(ci, body0Wrap, body1Wrap, &depthSolver);
}

} // namespace engine::detail
