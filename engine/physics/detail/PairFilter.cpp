#include "engine/physics/detail/PairFilter.h"

#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/ColliderSlot.h"
#include "engine/physics/detail/CollisionGroups.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {

namespace {

// The layers an object of the world stands for, one bit each: a collider's own, or those of a body's solids.
std::uint32_t LayersOf(const btCollisionObject& o) {
    if (o.getUserIndex2() == KIND_COLLIDER) return 1u << static_cast<const ColliderSlot*>(o.getUserPointer())->layer;
    if (o.getUserIndex2() == KIND_BODY) return static_cast<const BodySlot*>(o.getUserPointer())->layers;
    return ~std::uint32_t{0};
}

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // The parts of one body never meet each other.
    if (o0->getUserIndex() != 0 && o0->getUserIndex() == o1->getUserIndex()) return false;
    // A pair none of whose layers meet would find no contact among the children either; leaving it out of the
    // broadphase spares the narrowphase a pair of bodies that only pass through each other (enemies in a crowd).
    return scene_.AnyLayersMeet(LayersOf(*o0), LayersOf(*o1));
}

// Layers of compound children are checked per child pair, since one body may span several layers.
bool PairFilter::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const ColliderSlot*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderSlot*>(s1->getUserPointer());
    // Shapes without a slot carry no layer and are let through.
    if (!c0 || !c1 || !c0->scene) return true;
    return c0->scene->LayersMeet(c0->layer, c1->layer);
}

} // namespace engine::detail
