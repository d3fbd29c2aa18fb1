#include "engine/physics/detail/RoundShapeAlgorithm.h"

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

// Reports the contact of a round shape's core at roundPoint and another shape's core at otherPoint, gap (from the
// other core to the round one's, not zero) apart, each core rounded by its margin (a capsule's and a sphere's is
// their radius).
void Report(btManifoldResult& resultOut, bool roundFirst, const btVector3& roundPoint, const btVector3& otherPoint,
            const btVector3& gap, btScalar roundMargin, btScalar otherMargin) {
    const btScalar length = gap.length();
    const btVector3 normal = gap / length; // from the other shape towards the round one
    const btScalar distance = length - roundMargin - otherMargin;
    if (roundFirst)
        resultOut.addContactPoint(normal, otherPoint + normal * otherMargin, distance);
    else
        resultOut.addContactPoint(-normal, roundPoint - normal * roundMargin, distance);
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

// A sphere and a box: the centre outside the box's core against the nearest point of that core.
bool SphereBoxContact(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                      const btTransform& boxPose, bool sphereFirst, btManifoldResult& resultOut) {
    const btVector3 centre = boxPose.invXform(spherePose.getOrigin());
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    btVector3 near = centre;
    near.setMax(-half);
    near.setMin(half);
    const btVector3 gap = boxPose.getBasis() * (centre - near);
    if (!(gap.length2() > SIMD_EPSILON * SIMD_EPSILON)) return false;
    Report(resultOut, sphereFirst, spherePose.getOrigin(), boxPose(near), gap, sphere.getRadius(), box.getMargin());
    return true;
}

} // namespace

RoundShapeAlgorithm::RoundShapeAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0Wrap,
                                         const btCollisionObjectWrapper* body1Wrap,
                                         btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), depthSolver_(depthSolver) {}

RoundShapeAlgorithm::~RoundShapeAlgorithm() {
    if (general_) general_->~btConvexConvexAlgorithm();
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundShapeAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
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
            general_ =
                new (generalStorage_) btConvexConvexAlgorithm(manifold_, ci, body0Wrap, body1Wrap, depthSolver_, 0, 3);
        }
        general_->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    }
    resultOut->refreshContactPoints();
}

bool RoundShapeAlgorithm::DirectContact(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap, btManifoldResult& resultOut) const {
    // The round shape is a capsule when there is one, else the sphere (against a box).
    const int type0 = body0Wrap->getCollisionShape()->getShapeType();
    const int type1 = body1Wrap->getCollisionShape()->getShapeType();
    const bool roundFirst =
        type0 == CAPSULE_SHAPE_PROXYTYPE || (type0 == SPHERE_SHAPE_PROXYTYPE && type1 == BOX_SHAPE_PROXYTYPE);
    const btCollisionObjectWrapper* roundWrap = roundFirst ? body0Wrap : body1Wrap;
    const btCollisionObjectWrapper* otherWrap = roundFirst ? body1Wrap : body0Wrap;
    const btCollisionShape* round = roundWrap->getCollisionShape();
    const btCollisionShape* other = otherWrap->getCollisionShape();
    const btTransform& roundPose = roundWrap->getWorldTransform();
    const btTransform& otherPose = otherWrap->getWorldTransform();
    if (round->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return other->getShapeType() == BOX_SHAPE_PROXYTYPE &&
               SphereBoxContact(*static_cast<const btSphereShape*>(round), roundPose,
                                *static_cast<const btBoxShape*>(other), otherPose, roundFirst, resultOut);
    if (round->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& capsule = *static_cast<const btCapsuleShape*>(round);
    switch (other->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return BoxContact(capsule, roundPose, *static_cast<const btBoxShape*>(other), otherPose, roundFirst, resultOut);
    case SPHERE_SHAPE_PROXYTYPE:
        return SphereContact(capsule, roundPose, *static_cast<const btSphereShape*>(other), otherPose, roundFirst,
                             resultOut);
    default:
        return false;
    }
}

btCollisionAlgorithm*
RoundShapeAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                          const btCollisionObjectWrapper* body0Wrap,
                                                          const btCollisionObjectWrapper* body1Wrap) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundShapeAlgorithm));
    return new (memory) RoundShapeAlgorithm(ci, body0Wrap, body1Wrap, &depthSolver);
}

} // namespace engine::detail
