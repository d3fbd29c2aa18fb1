#include "engine/physics/detail/CapsuleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <new>

namespace engine::detail {
namespace {

// How far off the box's axis the capsule's axis may lean and still count as standing along it.
constexpr btScalar AXIS_LEAN = 1e-6f;

// Reports the contact of a capsule's core at capsulePoint and another shape's core at otherPoint, gap (from the
// other core to the capsule's, not zero) apart, each core rounded by its margin (a capsule's and a sphere's is
// their radius).
void Report(btManifoldResult& resultOut, bool capsuleFirst, const btVector3& capsulePoint, const btVector3& otherPoint,
            const btVector3& gap, btScalar capsuleMargin, btScalar otherMargin) {
    const btScalar length = gap.length();
    const btVector3 normal = gap / length; // from the other shape towards the capsule
    const btScalar distance = length - capsuleMargin - otherMargin;
    if (capsuleFirst)
        resultOut.addContactPoint(normal, otherPoint + normal * otherMargin, distance);
    else
        resultOut.addContactPoint(-normal, capsulePoint - normal * capsuleMargin, distance);
}

// A box: the capsule standing along one of its axes wholly beyond the face across it.
bool BoxContact(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                const btTransform& boxPose, bool capsuleFirst, btManifoldResult& resultOut) {
    // The capsule's core segment in the box's frame.
    const btTransform inBox = boxPose.inverseTimes(capsulePose);
    const btVector3 centre = inBox.getOrigin();
    const btVector3 axis = inBox.getBasis().getColumn(capsule.getUpAxis());
    const int k = axis.closestAxis();
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    if (btFabs(axis[i]) > AXIS_LEAN || btFabs(axis[j]) > AXIS_LEAN) return false;

    // Wholly beyond the face across axis k: the core's near end is the capsule's closest point.
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar reach = capsule.getHalfHeight() * btFabs(axis[k]);
    btVector3 end = centre;
    if (centre[k] - reach > half[k])
        end[k] = centre[k] - reach;
    else if (centre[k] + reach < -half[k])
        end[k] = centre[k] + reach;
    else
        return false;
    btVector3 near = end;
    near.setMax(-half);
    near.setMin(half);
    const btVector3 gap = boxPose.getBasis() * (end - near);
    if (!(gap.length2() > SIMD_EPSILON * SIMD_EPSILON)) return false;
    Report(resultOut, capsuleFirst, boxPose(end), boxPose(near), gap, capsule.getRadius(), box.getMargin());
    return true;
}

// A sphere: its centre against the nearest point of the capsule's core segment.
bool SphereContact(const btCapsuleShape& capsule, const btTransform& capsulePose, const btSphereShape& sphere,
                   const btTransform& spherePose, bool capsuleFirst, btManifoldResult& resultOut) {
    const btVector3 axis = capsulePose.getBasis().getColumn(capsule.getUpAxis());
    const btVector3& middle = capsulePose.getOrigin();
    const btVector3& centre = spherePose.getOrigin();
    const btScalar h = capsule.getHalfHeight();
    const btScalar along = btMax(-h, btMin(h, (centre - middle).dot(axis)));
    const btVector3 onCore = middle + axis * along;
    const btVector3 gap = onCore - centre;
    if (!(gap.length2() > SIMD_EPSILON * SIMD_EPSILON)) return false;
    Report(resultOut, capsuleFirst, onCore, centre, gap, capsule.getRadius(), sphere.getRadius());
    return true;
}

} // namespace

CapsuleAlgorithm::CapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0Wrap,
                                         const btCollisionObjectWrapper* body1Wrap,
                                         btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), depthSolver_(depthSolver) {}

CapsuleAlgorithm::~CapsuleAlgorithm() {
    if (general_) general_->~btConvexConvexAlgorithm();
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
    resultOut->setPersistentManifold(manifold_);
    if (!DirectContact(body0Wrap, body1Wrap, *resultOut)) {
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

bool CapsuleAlgorithm::DirectContact(const btCollisionObjectWrapper* body0Wrap,
                                     const btCollisionObjectWrapper* body1Wrap, btManifoldResult& resultOut) const {
    const bool capsuleFirst = body0Wrap->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? body0Wrap : body1Wrap;
    const btCollisionObjectWrapper* otherWrap = capsuleFirst ? body1Wrap : body0Wrap;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const btCollisionShape* other = otherWrap->getCollisionShape();
    switch (other->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return BoxContact(capsule, capsuleWrap->getWorldTransform(), *static_cast<const btBoxShape*>(other),
                          otherWrap->getWorldTransform(), capsuleFirst, resultOut);
    case SPHERE_SHAPE_PROXYTYPE:
        return SphereContact(capsule, capsuleWrap->getWorldTransform(), *static_cast<const btSphereShape*>(other),
                             otherWrap->getWorldTransform(), capsuleFirst, resultOut);
    default:
        return false;
    }
}

btCollisionAlgorithm* CapsuleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleAlgorithm));
    return new (memory) CapsuleAlgorithm(ci, body0Wrap, body1Wrap, &depthSolver);
}

} // namespace engine::detail
