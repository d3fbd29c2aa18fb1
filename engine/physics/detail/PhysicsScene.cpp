#include "engine/physics/detail/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletAllocator.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/CollisionGroups.h"
#include "engine/physics/detail/ContactReporter.h"
#include "engine/physics/detail/NearestRay.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/PresizedDynamicsWorld.h"
#include "engine/physics/detail/PresizedSolver.h"
#include "engine/physics/detail/RoundShapeAlgorithm.h"
#include "engine/physics/detail/SceneDispatcher.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {
namespace {

// Far enough for any arena; keeps ray fractions precise.
constexpr float MAX_RAY = 100000.0f;

// Resting bodies may sleep below these speeds (units/s, radians/s), after two seconds.
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // The shifted copies of h make the result depend on order, so the same transforms chained
    // differently give a different hash. Unsigned overflow simply wraps.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Which transforms lead from t to the root: any re-parenting on the way changes it.
std::uint64_t StructureOf(const Transform& t) {
    // Only addresses go in, so moving or scaling a transform leaves the hash alone. Adding or
    // removing a body component does not change it either, which is why those paths clear
    // ownerValid themselves.
    std::uint64_t h = 0;
    for (const Transform* u = &t; u; u = u->parent()) h = Mix(h, reinterpret_cast<std::uintptr_t>(u));
    return h;
}

// Which transforms lead from t to the root and how often each has changed: any move, turn, scale or re-parenting on
// the way changes it.
std::uint64_t ChainOf(const Transform& t) {
    std::uint64_t h = 0;
    for (const Transform* u = &t; u; u = u->parent())
        h = Mix(Mix(h, reinterpret_cast<std::uintptr_t>(u)), u->version());
    return h;
}

// Pose of a collider (centre included) relative to its owner's body frame, or in the world without an owner.
btTransform LocalPose(const Transform& t, const Transform* ownerT, const Vec3& center) {
    // Climbs from the collider towards the owner, applying scale, rotation and offset at each
    // level. A centre of (1, 0, 0) under scale 2 and position (0, 3, 0) without rotation becomes
    // (2, 3, 0). With no owner the walk ends at the root, which gives the world pose.
    Vec3 p = center;
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* u = &t; u && u != ownerT; u = u->parent()) {
        p = u->localRotation() * (u->localScale() * p) + u->localPosition();
        q = u->localRotation() * q;
    }
    // The body frame carries no scale, so the owner's scale goes into the offset.
    if (ownerT) p *= ownerT->lossyScale();
    // Repeated quaternion products drift away from unit length, and Bullet needs a pure rotation.
    return ToBt(p, glm::normalize(q));
}

// Mirrored transforms have negative scales; shapes are built from the size alone.
Vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Bullet damps by (1 - d)^dt; drag here shrinks velocity by 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 this is 1 - 1.02^-50,
    // about 0.63, and Bullet's (1 - 0.63)^0.02 then gives back roughly 1 / 1.02 per step.
    const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

// The pair cache sizes its hash tables only while pairs are added. Adding placeholder pairs once and taking them
// out again leaves the tables at the size of pairs, so that the first busy moment of play does not grow them.
void Presize(btHashedOverlappingPairCache& cache, int pairs) {
    const btVector3 zero(0, 0, 0);
    // Group and mask of -1 let the placeholders pass the cache's default group test. This has to
    // run before the scene's own filter is set, since that filter reads the client object, which
    // is null here.
    btBroadphaseProxy hub(zero, zero, nullptr, -1, -1);
    hub.m_uniqueId = 1;
    std::vector<btBroadphaseProxy> others(static_cast<std::size_t>(pairs), btBroadphaseProxy(zero, zero, nullptr, -1, -1));
    for (std::size_t i = 0; i < others.size(); ++i) {
        // The cache hashes pairs by unique id, so each placeholder needs its own; the hub has 1
        // and the others count up from 2.
        others[i].m_uniqueId = static_cast<int>(i) + 2;
        cache.addOverlappingPair(&hub, &others[i]);
    }
    // Taken out last to first, so that the pair removed is the last in the cache's array and no
    // other entry has to move. No collision algorithm was made for these pairs, so no dispatcher
    // is needed.
    for (std::size_t i = others.size(); i-- > 0;) cache.removeOverlappingPair(&hub, &others[i], nullptr);
}

// The pose of a body's object: the rigid body's frame is its one solid's when it takes that shape itself.
btTransform ObjectPose(const BodySlot& b) {
    return b.direct ? b.rigid->getWorldTransform() * b.offsetInverse : b.rigid->getWorldTransform();
}

bool IsIdentity(const btTransform& t) { return t == btTransform::getIdentity(); }

bool AllRotationFrozen(RigidbodyConstraints k) {
    return HasConstraint(k, RigidbodyConstraints::FreezeRotationX) &&
           HasConstraint(k, RigidbodyConstraints::FreezeRotationY) &&
           HasConstraint(k, RigidbodyConstraints::FreezeRotationZ);
}

// Whether a body made of one convex solid can take that shape itself. Its frame then moves to the solid's pose, which
// is the same body as long as the simulation never turns it about a different point: the solid sits at the object's
// origin, or the body turns only by code (kinematic, or every rotation frozen).
bool CanUseShapeDirectly(const BodySlot& b, const btTransform& local, bool kinematic, RigidbodyConstraints k) {
    if (b.solids.size() != 1) return false;
    const ColliderSlot& c = *b.solids.front();
    if (!c.shape || !c.shape->isConvex()) return false;
    return kinematic || IsIdentity(local) || AllRotationFrozen(k);
}

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btMatrix3x3& b = t.getBasis();
    // A NaN or an infinity in any element survives the additions, so one test on the sum covers
    // all twelve numbers.
    float sum = o.x() + o.y() + o.z();
    for (int i = 0; i < 3; ++i) sum += b[i].x() + b[i].y() + b[i].z();
    return std::isfinite(sum);
}

} // namespace

// ---------------------------------------------------------------- life

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) : settings_(settings), gravity_(settings.gravity) {
    // Before the first Bullet allocation of the process.
    BulletAllocator::Install();
    const int contactCapacity = std::max(256, settings.contactCapacity);
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = contactCapacity;
    info.m_defaultMaxCollisionAlgorithmPoolSize = contactCapacity;
    info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(RoundShapeAlgorithm));
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<SceneDispatcher>(configuration_.get(), contactCapacity);
    pairCache_ = std::make_unique<btHashedOverlappingPairCache>();
    Presize(*pairCache_, contactCapacity);
    broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
    solver_ = std::make_unique<PresizedSolver>(std::max(1, settings.bodyCapacity), contactCapacity);
    dynamics_ = std::make_unique<PresizedDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get(), std::max(1, settings.bodyCapacity),
                                                        std::max(1, settings.bodyCapacity + settings.colliderCapacity));
    dynamics_->setGravity(ToBt(gravity_));
    dynamics_->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Bodies have no continuous collision, so the broadphase bounds a body where it stands rather than also where
    // the step would take it: every pair of a body is looked at only while the shapes' own bounds overlap, which
    // its current bounds already cover.
    dynamics_->getDispatchInfo().m_useContinuous = false;
    filter_ = std::make_unique<PairFilter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCompoundChildShapePairCallback = &PairFilter::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &PairFilter::ChildPairAllowed;

    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    layerMatrix_.fill(0xFFFFFFFFu);

    const auto bodies = static_cast<std::size_t>(std::max(1, settings.bodyCapacity));
    const auto colliders = static_cast<std::size_t>(std::max(1, settings.colliderCapacity));
    colliderSlots_.reserve(colliders);
    freeColliderSlots_.reserve(colliders);
    colliders_.reserve(colliders);
    bodySlots_.reserve(bodies);
    freeBodySlots_.reserve(bodies);
    bodies_.reserve(bodies);
    // Slots for the whole capacity up front: a pooled object's first time in play (a projectile fired, a missile's
    // blast volume switching on) takes one from the free list instead of the heap. Lowest ids are taken first.
    for (std::size_t i = 0; i < colliders; ++i) MakeColliderSlot();
    for (std::size_t i = colliders; i-- > 0;) freeColliderSlots_.push_back(colliderSlots_[i].get());
    for (std::size_t i = 0; i < bodies; ++i) MakeBodySlot();
    for (std::size_t i = bodies; i-- > 0;) freeBodySlots_.push_back(bodySlots_[i].get());

    // Spare blocks on top of what the slots hold. Small blocks are what Bullet takes and gives back during play
    // (child algorithms of compounds, contact arrays, broadphase proxies); stock them for a busy arena. Every
    // overlapping pair of bodies keeps its state in blocks of 32 to 128 bytes (child algorithm tables, manifold
    // lists, the pair caches of compounds), so those classes follow the contact capacity; the others the bodies.
    for (std::size_t bytes : {32, 48, 64, 96, 128}) BlockPool::Reserve(bytes, contactCapacity);
    for (std::size_t bytes : {16, 24, 192, 256, 384, 512})
        BlockPool::Reserve(bytes, std::max(64, settings.bodyCapacity / 2));
    // Bullet's lists that cannot be reserved from outside (the island manager's manifolds and bodies) grow by
    // doubling when play reaches a new peak; a few spare blocks of every size up to a pointer per contact let them
    // grow without the heap.
    BlockPool::ReserveRange(513, static_cast<std::size_t>(contactCapacity) * sizeof(void*), 4);
    scratchColliders_.reserve(64);
    contacts_.Reserve(settings.contactCapacity);
}

PhysicsScene::~PhysicsScene() {
    // Let go of every component; they may outlive the scene.
    for (auto& s : colliderSlots_) {
        // Bullet must let go of an object before its slot is freed. Clearing the component's slot_
        // makes a later DestroyCollider or DestroyBody on it return at once.
        if (s->objectInWorld) RemoveObject(*s);
        if (s->collider) s->collider->slot_ = nullptr;
        s->collider = nullptr;
    }
    for (auto& b : bodySlots_) {
        if (b->inWorld) RemoveRigid(*b);
        if (b->body) b->body->slot_ = nullptr;
        b->body = nullptr;
    }
    // The slots own the rigid bodies and shapes. Nothing in the world points at them any more, so
    // they can go before the world does.
    bodySlots_.clear();
    colliderSlots_.clear();
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    pairCache_.reset();
    dispatcher_.reset();
    configuration_.reset();
    filter_.reset();
}

ColliderSlot& PhysicsScene::NewColliderSlot() {
    if (!freeColliderSlots_.empty()) {
        ColliderSlot* s = freeColliderSlots_.back();
        freeColliderSlots_.pop_back();
        return *s;
    }
    return MakeColliderSlot();
}

ColliderSlot& PhysicsScene::MakeColliderSlot() {
    // Growing the vector moves only the unique_ptrs, not the slots, so raw slot pointers in the
    // lists and in Bullet's user pointers stay valid. The id is the slot's index in this vector
    // and survives recycling.
    colliderSlots_.push_back(std::make_unique<ColliderSlot>());
    ColliderSlot& s = *colliderSlots_.back();
    s.scene = this;
    s.id = static_cast<std::uint32_t>(colliderSlots_.size() - 1);
    return s;
}

BodySlot& PhysicsScene::NewBodySlot() {
    if (!freeBodySlots_.empty()) {
        BodySlot* s = freeBodySlots_.back();
        freeBodySlots_.pop_back();
        return *s;
    }
    return MakeBodySlot();
}

BodySlot& PhysicsScene::MakeBodySlot() {
    bodySlots_.push_back(std::make_unique<BodySlot>());
    BodySlot& s = *bodySlots_.back();
    s.scene = this;
    s.id = static_cast<std::uint32_t>(bodySlots_.size() - 1);
    // A rigid body needs a shape even when it has no colliders; this one stands in whenever the
    // compound has no children.
    s.empty = std::make_unique<btEmptyShape>();
    // No dynamic bounds tree inside the compound, and room for four children before its array
    // grows.
    s.compound = std::make_unique<btCompoundShape>(false, 4);
    // Mass and inertia here are placeholders; RebuildBody sets the real ones before the body first
    // enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.empty.get(), btVector3(0.1f, 0.1f, 0.1f));
    s.rigid = std::make_unique<btRigidBody>(info);
    s.rigid->setUserPointer(&s);
    // Shifted by one because zero means no body in PairFilter. The triggers of this body get the
    // same number in Place, which keeps them from meeting their own body.
    s.rigid->setUserIndex(static_cast<int>(s.id) + 1);
    s.rigid->setUserIndex2(KIND_BODY);
    // Without this flag the world would overwrite the body's gravity on entry, and
    // ApplyBodyProperties could not switch gravity off for a single body.
    s.rigid->setFlags(s.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.rigid->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    s.solids.reserve(4);
    s.children.reserve(4);
    return s;
}

// ---------------------------------------------------------------- components

void PhysicsScene::AddCollider(Collider& collider) {
    // The slot is kept while a collider is merely removed and is given back in DestroyCollider, so
    // a collider that returns finds its built shape again.
    if (!collider.slot_) {
        ColliderSlot& s = NewColliderSlot();
        s.collider = &collider;
        s.shapeDirty = true;
        collider.slot_ = &s;
    }
    ColliderSlot& c = *collider.slot_;
    // A second add must stop here, or the collider would stand in the list twice with a single
    // listIndex.
    if (c.registered) return;
    if (!world_) world_ = &collider.engine();
    c.registered = true;
    // Nothing enters Bullet yet. The next sync looks up the owner, builds the shape if needed and
    // places the collider.
    c.ownerValid = false;
    c.listIndex = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    if (!collider.slot_ || !collider.slot_->registered) return;
    ColliderSlot& c = *collider.slot_;
    c.registered = false;
    const auto i = static_cast<std::size_t>(c.listIndex);
    // The last entry moves into the gap and learns its new index, so removal does not search the
    // list. Removing index 1 of four puts entry 3 at index 1. If the collider is itself the last,
    // it is copied onto itself, so its own index may be cleared only afterwards.
    colliders_[i] = colliders_.back();
    colliders_[i]->listIndex = c.listIndex;
    colliders_.pop_back();
    c.listIndex = -1;
    // Has to come before the owner is cleared, because Unplace uses the owner to take the collider
    // out of its solids.
    Unplace(c);
    c.owner = nullptr;
    c.ownerValid = false;
    // Its contacts end: the next step reports the exits of the triggers it was in.
    ++c.generation;
}

void PhysicsScene::DestroyCollider(Collider& collider) {
    if (!collider.slot_) return;
    RemoveCollider(collider);
    ColliderSlot& c = *collider.slot_;
    contacts_.Forget(&c);
    // A compound may still hold the shape until its body is rebuilt; take it out now.
    if (BodySlot* b = c.builtInto) {
        // This list must keep the same order as the compound's children, since ColliderOf uses
        // Bullet's child index to look up a slot in it.
        auto& ch = b->children;
        const int i = c.childIndex;
        if (i >= 0 && i < static_cast<int>(ch.size()) && i < b->compound->getNumChildShapes()) {
            // The compound moves its last child into the gap; the index list follows it.
            b->compound->removeChildShapeByIndex(i);
            ch[static_cast<std::size_t>(i)] = ch.back();
            ch[static_cast<std::size_t>(i)]->childIndex = i;
            ch.pop_back();
        }
        b->structureDirty = true;
        // Swap to the empty shape once the last child is gone, then refresh the bounds, so the
        // broadphase does not go on using the old extents. The full rebuild with new inertia
        // follows at the next sync.
        if (ch.empty() && b->rigid->getCollisionShape() == b->compound.get())
            b->rigid->setCollisionShape(b->empty.get());
        if (b->inWorld) dynamics_->updateSingleAabb(b->rigid.get());
        c.builtInto = nullptr;
    }
    // The collision object holds a raw pointer to the shape, so it goes first. RemoveCollider has
    // already taken it out of the world.
    c.object.reset();
    c.shape.reset();
    c.meshArrays.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    c.collider = nullptr;
    c.childIndex = -1;
    c.shapeDirty = true;
    c.placed = false;
    c.asChild = false;
    ++c.generation;
    collider.slot_ = nullptr;
    freeColliderSlots_.push_back(&c);
}

void PhysicsScene::AddBody(Rigidbody& body) {
    if (!body.slot_) {
        BodySlot& s = NewBodySlot();
        s.body = &body;
        body.slot_ = &s;
    }
    BodySlot& b = *body.slot_;
    if (b.registered) return;
    if (!world_) world_ = &body.engine();
    b.registered = true;
    // The body enters the world in RebuildBody, which this flag triggers at the next sync. The
    // unknown pose makes UpdateBody take the transform's pose whatever the slot remembers from
    // earlier use.
    b.structureDirty = true;
    b.propertiesDirty = true;
    b.poseKnown = false;
    b.listIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    b.rigid->setLinearVelocity(ToBt(body.velocity_));
    b.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    // Colliders below this object may be static or belong to a body further up; they have to
    // search again, as the hierarchy hash does not notice a new component.
    InvalidateOwners(body.gameObject());
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    if (!body.slot_ || !body.slot_->registered) return;
    BodySlot& b = *body.slot_;
    b.registered = false;
    const auto i = static_cast<std::size_t>(b.listIndex);
    bodies_[i] = bodies_.back();
    bodies_[i]->listIndex = b.listIndex;
    bodies_.pop_back();
    b.listIndex = -1;
    // The body is already unregistered, so FindOwner passes over it. At the next sync these
    // colliders join a body further up or become static. Unplace comes before the owner is cleared
    // because it edits the owner's solids.
    for (ColliderSlot* c : colliders_) {
        if (c->owner != &b) continue;
        Unplace(*c);
        c->owner = nullptr;
        c->ownerValid = false;
    }
    if (b.inWorld) RemoveRigid(b);
    // A body that comes back (a pooled projectile) starts at rest.
    b.rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    b.rigid->clearForces();
    body.velocity_ = Vec3(0.0f);
    body.angularVelocity_ = Vec3(0.0f);
    // Forces and moves still queued are dropped, so they do not act when the body is added again.
    body.force_ = body.acceleration_ = body.impulse_ = body.velocityChange_ = Vec3(0.0f);
    body.torque_ = body.angularAcceleration_ = body.angularImpulse_ = body.angularVelocityChange_ = Vec3(0.0f);
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
    b.structureDirty = true;
    b.moved = false;
}

void PhysicsScene::DestroyBody(Rigidbody& body) {
    if (!body.slot_) return;
    RemoveBody(body);
    BodySlot& b = *body.slot_;
    // RemoveBody empties the solids, but the compound and children still reflect the last build.
    // The links are cut on both sides so that a later DestroyCollider does not reach into a slot
    // that now serves another body.
    for (ColliderSlot* c : b.children) {
        c->childIndex = -1;
        c->builtInto = nullptr;
    }
    b.children.clear();
    b.solids.clear();
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.rigid->setCollisionShape(b.empty.get());
    b.body = nullptr;
    body.slot_ = nullptr;
    freeBodySlots_.push_back(&b);
}

Rigidbody* PhysicsScene::OwnerOf(const ColliderSlot& slot) { return slot.owner ? slot.owner->body : nullptr; }

BodySlot* PhysicsScene::FindOwner(const Transform& t) const {
    // The nearest registered body wins, starting with the collider's own object. With bodies on
    // both parent and grandparent, the parent's is taken; if that one is removed, the search goes
    // on to the grandparent.
    for (const Transform* u = &t; u; u = u->parent())
        for (const auto& comp : u->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->slot_ && rb->slot_->registered && rb->slot_->scene == this) return rb->slot_;
    return nullptr;
}

void PhysicsScene::InvalidateOwners(GameObject& root) {
    // Goes through the whole subtree, past nested bodies too. Colliders that find the same owner
    // again are not taken out, so this costs them one search.
    for (const auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (c->slot_) c->slot_->ownerValid = false;
    for (Transform* child : root.transform().children()) InvalidateOwners(child->gameObject());
}

ColliderSlot* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) const {
    // A standalone object has one collider, so the index, which may be a triangle number, is not
    // used.
    if (object->getUserIndex2() == KIND_COLLIDER) return static_cast<ColliderSlot*>(object->getUserPointer());
    if (object->getUserIndex2() != KIND_BODY) return nullptr;
    const auto* b = static_cast<const BodySlot*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
        return b->children[static_cast<std::size_t>(childIndex)];
    // Without a valid index a single child is still unambiguous. With several the answer is null,
    // and both the ray callback and the contact gathering skip that hit.
    return b->children.size() == 1 ? b->children.front() : nullptr;
}

int PhysicsScene::bodyCount() const {
    int n = 0;
    // Counts bodies in the world, not registered ones; a body just added appears after its first
    // sync.
    for (const BodySlot* b : bodies_) n += b->inWorld ? 1 : 0;
    return n;
}

int PhysicsScene::colliderCount() const {
    int n = 0;
    // Counts placed colliders. That includes triggers held out of the world because their body
    // does not detect collisions.
    for (const ColliderSlot* c : colliders_) n += c->placed ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- layers

void PhysicsScene::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBt(gravity));
    // Bodies ignore the world's gravity, so each takes the new value through ApplyBodyProperties
    // at the next sync.
    for (BodySlot* b : bodies_) b->propertiesDirty = true;
}

void PhysicsScene::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& PhysicsScene::LayerToName(int layer) const {
    // Static, so that a reference can be returned for a layer out of range.
    static const std::string none;
    if (layer < 0 || layer >= 32) return none;
    return layerNames_[static_cast<std::size_t>(layer)];
}

int PhysicsScene::NameToLayer(std::string_view name) const {
    // Otherwise an empty name would match the first layer that has none.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const bool was = GetIgnoreLayerCollision(a, b);
    // The matrix is kept symmetric, so LayersMeet may be asked in either order. Ignoring layers 2
    // and 5 clears bit 5 in row 2 and bit 2 in row 5.
    auto& ra = layerMatrix_[static_cast<std::size_t>(a)];
    auto& rb = layerMatrix_[static_cast<std::size_t>(b)];
    if (ignore) {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    } else {
        ra |= 1u << b;
        rb |= 1u << a;
    }
    // Refiltering re-adds every object, so it is requested only when the rule really changed, and
    // several changes before the next sync share one pass.
    if (was != ignore) refilter_ = true;
}

bool PhysicsScene::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !LayersMeet(a, b);
}

bool PhysicsScene::LayersMeet(int a, int b) const {
    // The mask keeps both indices within 0 to 31; 37 would read as layer 5.
    return (layerMatrix_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
}

bool PhysicsScene::AnyLayersMeet(std::uint32_t a, std::uint32_t b) const {
    for (std::size_t layer = 0; a != 0; ++layer, a >>= 1)
        if ((a & 1u) && (layerMatrix_[layer] & b)) return true;
    return false;
}

void PhysicsScene::RefilterAll() {
    // The broadphase asks the filter only when bounds start to overlap, so every object is put in again.
    refilter_ = false;
    for (ColliderSlot* c : colliders_)
        if (c->objectInWorld) {
            RemoveObject(*c);
            AddObject(*c);
        }
    // AddRigid forces the active state and restarts the sleep timer, so changing a layer rule also
    // wakes sleeping bodies.
    for (BodySlot* b : bodies_)
        if (b->inWorld) {
            RemoveRigid(*b);
            AddRigid(*b);
        }
}

// ---------------------------------------------------------------- world membership

void PhysicsScene::AddObject(ColliderSlot& c) {
    const bool owned = c.owner != nullptr;
    dynamics_->addCollisionObject(c.object.get(), owned ? GROUP_BODY : GROUP_STATIC, owned ? MASK_BODY : MASK_STATIC);
    c.objectInWorld = true;
}

void PhysicsScene::RemoveObject(ColliderSlot& c) {
    dynamics_->removeCollisionObject(c.object.get());
    c.objectInWorld = false;
}

void PhysicsScene::AddRigid(BodySlot& b) {
    // A body without solid colliders, or with detection off, still moves and falls but has group
    // and mask zero. PairFilter refuses such pairs, and NearestRay skips group zero, so rays pass
    // through as well.
    const bool meets = !b.children.empty() && b.detectCollisions;
    dynamics_->addRigidBody(b.rigid.get(), meets ? GROUP_BODY : 0, meets ? MASK_BODY : 0);
    if (b.kinematic) {
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.rigid->forceActivationState(ACTIVE_TAG);
        b.rigid->setDeactivationTime(0.0f);
    }
    b.inWorld = true;
}

void PhysicsScene::RemoveRigid(BodySlot& b) {
    dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
}

// ---------------------------------------------------------------- colliders

void PhysicsScene::Place(ColliderSlot& c) {
    c.placed = true;
    if (c.owner && !c.trigger) {
        c.owner->solids.push_back(&c);
        c.owner->structureDirty = true;
        c.asChild = true;
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setUserPointer(&c);
    o.setUserIndex(c.owner ? static_cast<int>(c.owner->id) + 1 : 0);
    o.setUserIndex2(KIND_COLLIDER);
    o.setFriction(c.friction);
    o.setRestitution(c.bounciness);
    const btTransform pose = c.owner ? ObjectPose(*c.owner) * c.local : c.local;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    o.forceActivationState(c.owner ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // A body that does not detect collisions keeps its triggers out of the world.
    if (c.owner && !c.owner->body->detectCollisions_) return;
    AddObject(c);
}

void PhysicsScene::Unplace(ColliderSlot& c) {
    c.chain = ~std::uint64_t{0};
    c.poseValid = false;
    if (c.asChild) {
        auto& s = c.owner->solids;
        s.erase(std::remove(s.begin(), s.end(), &c), s.end());
        c.owner->structureDirty = true;
        c.asChild = false;
        // Its shape may change or go before the body is rebuilt.
        if (c.owner->direct) LeaveShape(*c.owner);
    }
    if (c.objectInWorld) RemoveObject(c);
    c.placed = false;
}

void PhysicsScene::UpdateCollider(ColliderSlot& c) {
    Collider& col = *c.collider;
    const Transform& t = col.transform();

    // Nothing from the collider to the root moved and none of its settings changed: it stands as synced.
    const std::uint64_t chain = ChainOf(t);
    const int layerNow = col.gameObject().layer() & 31;
    if (chain == c.chain && c.placed && c.ownerValid && !c.shapeDirty && c.shape && col.isTrigger_ == c.trigger &&
        layerNow == c.layer && col.friction_ == c.friction && col.bounciness_ == c.bounciness && col.center_ == c.center)
        return;
    c.chain = chain;
    c.center = col.center_;

    const std::uint64_t structure = StructureOf(t);
    if (!c.ownerValid || structure != c.structure) {
        BodySlot* owner = FindOwner(t);
        c.structure = structure;
        c.ownerValid = true;
        if (owner != c.owner) {
            Unplace(c);
            c.owner = owner;
        }
    }
    if (col.isTrigger_ != c.trigger) {
        Unplace(c);
        c.trigger = col.isTrigger_;
        ++c.generation;
    }
    const int layer = col.gameObject().layer() & 31;
    if (layer != c.layer) {
        Unplace(c);
        c.layer = layer;
    }
    if (col.friction_ != c.friction || col.bounciness_ != c.bounciness) {
        Unplace(c);
        c.friction = col.friction_;
        c.bounciness = col.bounciness_;
    }
    Vec3 scale = AbsScale(t);
    if (!std::isfinite(scale.x + scale.y + scale.z)) scale = c.scale;
    if (c.shapeDirty || !c.shape || scale != c.scale) {
        Unplace(c);
        ShapeBuilder::Build(c, col.shape(), scale);
        c.scale = scale;
        c.shapeDirty = false;
    }

    btTransform local = LocalPose(t, c.owner ? &c.owner->body->transform() : nullptr, col.center_);
    // A transform broken by code (not finite) leaves the collider where it was.
    if (!Finite(local)) local = c.local;
    const bool moved = !(local == c.local);
    c.local = local;
    if (!c.placed) {
        Place(c);
        return;
    }
    if (!moved) return;
    if (c.asChild) {
        BodySlot& b = *c.owner;
        if (c.childIndex >= 0 && !b.structureDirty) {
            b.compound->updateChildTransform(c.childIndex, local);
            if (b.direct) {
                const Rigidbody& rb = *b.body;
                if (!CanUseShapeDirectly(b, local, rb.isKinematic_, rb.constraints_)) {
                    b.structureDirty = true;
                    return;
                }
                // The body's frame moves with its solid; the object stays where it is.
                const btTransform pose = ObjectPose(b);
                const btTransform from = b.rigid->getInterpolationWorldTransform() * b.offsetInverse;
                b.offset = local;
                b.offsetInverse = local.inverse();
                b.contactThreshold = b.compound->getContactBreakingThreshold(gContactBreakingThreshold);
                b.rigid->setWorldTransform(pose * b.offset);
                b.rigid->setInterpolationWorldTransform(from * b.offset);
            }
            if (b.inWorld) UpdateBounds(*b.rigid);
        }
    } else if (!c.owner && c.objectInWorld) {
        // A static collider moved by code.
        c.object->setWorldTransform(local);
        c.object->setInterpolationWorldTransform(local);
        UpdateBounds(*c.object);
    }
}

void PhysicsScene::UpdateBounds(btCollisionObject& object) {
    // The step that follows bounds every object again from its pose (the world updates all bounds each step), so
    // only a query needs them now.
    if (!syncingForStep_) dynamics_->updateSingleAabb(&object);
}

void PhysicsScene::PlaceTriggers() {
    for (ColliderSlot* c : colliders_) {
        if (!c->objectInWorld || !c->owner) continue;
        const btTransform pose = ObjectPose(*c->owner) * c->local;
        // Its bounds in the broadphase change only with its pose.
        if (c->poseValid && pose == c->placedPose) continue;
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
        UpdateBounds(*c->object);
        c->placedPose = pose;
        c->poseValid = true;
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsScene::UpdateBodyKind(BodySlot& b) {
    const Rigidbody& rb = *b.body;
    if (rb.isKinematic_ != b.kinematic || rb.mass_ != b.mass) b.structureDirty = true;
    // A body that takes its solid's shape itself with the solid off its origin may no longer turn freely.
    if (b.direct && rb.constraints_ != b.builtConstraints && !b.structureDirty &&
        !CanUseShapeDirectly(b, b.offset, rb.isKinematic_, rb.constraints_))
        b.structureDirty = true;
    if (rb.detectCollisions_ != b.detectCollisions) {
        b.structureDirty = true;
        // Every part leaves and comes back, so that triggers it was in report exits.
        for (ColliderSlot* c : colliders_) {
            if (c->owner != &b) continue;
            Unplace(*c);
            ++c->generation;
        }
    }
}

void PhysicsScene::LeaveShape(BodySlot& b) {
    if (!b.direct) return;
    // Back to the object's frame, with no shape until the body is rebuilt. Pairs in the broadphase drop their
    // algorithms, which were made for the shape.
    const btTransform pose = ObjectPose(b);
    const btTransform from = b.rigid->getInterpolationWorldTransform() * b.offsetInverse;
    b.direct = false;
    b.offset = b.offsetInverse = btTransform::getIdentity();
    b.rigid->setCollisionShape(b.empty.get());
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(from);
    if (b.inWorld && b.rigid->getBroadphaseHandle())
        dynamics_->getPairCache()->cleanProxyFromPairs(b.rigid->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsScene::RebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.body;
    if (b.inWorld) RemoveRigid(b);
    if (b.direct) LeaveShape(b);
    const bool wasKinematic = b.kinematic;
    b.kinematic = rb.isKinematic_;
    b.detectCollisions = rb.detectCollisions_;
    b.mass = rb.mass_;

    for (ColliderSlot* c : b.children) {
        c->childIndex = -1;
        c->builtInto = nullptr;
    }
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.children.assign(b.solids.begin(), b.solids.end());
    b.layers = 0;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderSlot* c = b.children[i];
        b.compound->addChildShape(c->local, c->shape.get());
        c->childIndex = static_cast<int>(i);
        c->builtInto = &b;
        b.layers |= 1u << c->layer;
    }
    b.rigid->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get());
    b.builtConstraints = rb.constraints_;
    if (!b.children.empty() && CanUseShapeDirectly(b, b.children.front()->local, b.kinematic, rb.constraints_)) {
        // Without the compound: the body's frame moves to the solid's pose, the object stays where it is.
        const ColliderSlot& c = *b.children.front();
        b.direct = true;
        b.offset = c.local;
        b.offsetInverse = c.local.inverse();
        b.contactThreshold = b.compound->getContactBreakingThreshold(gContactBreakingThreshold);
        b.rigid->setCollisionShape(c.shape.get());
        b.rigid->setWorldTransform(b.rigid->getWorldTransform() * b.offset);
        b.rigid->setInterpolationWorldTransform(b.rigid->getInterpolationWorldTransform() * b.offset);
    }

    int flags =
        b.rigid->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        b.rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        // Mass zero marks the body static; it is kinematic instead.
        b.rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = Positive(rb.mass_, 1e-4f);
        const btVector3 inertia = ShapeBuilder::Inertia(b.children, mass);
        b.rigid->setCollisionFlags(flags);
        b.rigid->setMassProps(mass, inertia);
        if (wasKinematic) {
            // The velocity a kinematic body had came from its moves, not from forces.
            b.rigid->setLinearVelocity(btVector3(0, 0, 0));
            b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    b.rigid->updateInertiaTensor();
    if (!b.children.empty()) {
        b.rigid->setFriction(b.children.front()->friction);
        b.rigid->setRestitution(b.children.front()->bounciness);
    }
    AddRigid(b);
    b.structureDirty = false;
    b.propertiesDirty = true;
}

void PhysicsScene::ApplyBodyProperties(BodySlot& b, float dt) {
    const Rigidbody& rb = *b.body;
    btRigidBody& r = *b.rigid;
    r.setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    r.setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));
    const RigidbodyConstraints k = rb.constraints_;
    // A factor of 0 locks an axis and 1 leaves it free; freezing only position Y gives a linear
    // factor of (1, 0, 1).
    auto free = [k](RigidbodyConstraints flag) { return HasConstraint(k, flag) ? 0.0f : 1.0f; };
    r.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                free(RigidbodyConstraints::FreezePositionY),
                                free(RigidbodyConstraints::FreezePositionZ)));
    r.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                 free(RigidbodyConstraints::FreezeRotationY),
                                 free(RigidbodyConstraints::FreezeRotationZ)));
    // Damping was derived for this step length, so UpdateBody compares it and applies the
    // properties again when dt differs.
    b.dampingStep = dt;
    b.propertiesDirty = false;
}

void PhysicsScene::ApplyPendingForces(BodySlot& b, float dt) {
    Rigidbody& rb = *b.body;
    btRigidBody& r = *b.rigid;
    const bool any = rb.force_ != Vec3(0.0f) || rb.acceleration_ != Vec3(0.0f) || rb.impulse_ != Vec3(0.0f) ||
                     rb.velocityChange_ != Vec3(0.0f) || rb.torque_ != Vec3(0.0f) ||
                     rb.angularAcceleration_ != Vec3(0.0f) || rb.angularImpulse_ != Vec3(0.0f) ||
                     rb.angularVelocityChange_ != Vec3(0.0f);
    if (!b.kinematic && b.inWorld) {
        if (any) {
            const btVector3& lf = r.getLinearFactor();
            const btVector3& af = r.getAngularFactor();
            // An impulse is divided by the mass and a velocity change is not: an impulse of 10 on
            // mass 2 adds 5 units per second, a velocity change of 10 adds 10.
            r.setLinearVelocity(r.getLinearVelocity() +
                                (ToBt(rb.impulse_) * r.getInvMass() + ToBt(rb.velocityChange_)) * lf);
            // Acceleration is multiplied by the mass because the step divides the total force by
            // it again.
            r.applyCentralForce(ToBt(rb.force_) + ToBt(rb.acceleration_) * b.mass);
            // Angular acceleration is added directly as a change of velocity over dt, so no
            // inertia is needed for it.
            r.setAngularVelocity(r.getAngularVelocity() +
                                 (r.getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_) +
                                  ToBt(rb.angularVelocityChange_) + ToBt(rb.angularAcceleration_) * dt) *
                                     af);
            r.applyTorque(ToBt(rb.torque_));
            // A sleeping body would otherwise ignore the push. Without pending forces it is left
            // asleep.
            r.activate(true);
        }
        // Frozen axes hold whatever velocity code gave them.
        r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
        btVector3 w = r.getAngularVelocity() * r.getAngularFactor();
        const float maxW = Positive(rb.maxAngularVelocity_, 0.0f);
        // Scales the vector and keeps its axis: a speed of 20 with a limit of 7 is multiplied by
        // 0.35. The length cannot be zero here, as its square is above a square.
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        r.setAngularVelocity(w);
    }
    // Cleared for kinematic bodies too, so that forces queued meanwhile do not act once the body
    // becomes dynamic.
    rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vec3(0.0f);
    rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ = Vec3(0.0f);
}

void PhysicsScene::UpdateBody(BodySlot& b, bool stepping, float dt) {
    Rigidbody& rb = *b.body;
    btRigidBody& r = *b.rigid;
    const Transform& t = rb.transform();
    // The pose is read only when something from the body to the root changed since it was last read or written.
    const std::uint64_t chain = ChainOf(t);
    const bool unchanged = b.poseKnown && chain == b.chain;
    b.chain = chain;
    const Vec3 p = unchanged ? b.position : t.position();
    const Quat q = unchanged ? b.rotation : t.rotation();
    const bool finite = std::isfinite(p.x + p.y + p.z + q.w + q.x + q.y + q.z) && glm::length(q) > 1e-6f;
    if (!unchanged && finite && (!b.poseKnown || p != b.position || q != b.rotation)) {
        // Moved by code (or new): a teleport, velocity kept.
        b.position = p;
        b.rotation = q;
        b.poseKnown = true;
        const btTransform pose = b.direct ? ToBt(p, glm::normalize(q)) * b.offset : ToBt(p, glm::normalize(q));
        r.setWorldTransform(pose);
        r.setInterpolationWorldTransform(pose);
        if (b.inWorld) {
            r.activate(true);
            UpdateBounds(r);
        }
    }
    if (b.structureDirty) RebuildBody(b);
    if (b.propertiesDirty || dt != b.dampingStep) ApplyBodyProperties(b, dt);
    if (!stepping) return;

    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
        btTransform pose = ObjectPose(b);
        if (rb.hasMovePosition_) pose.setOrigin(ToBt(rb.movePosition_));
        if (rb.hasMoveRotation_) pose.setRotation(ToBt(glm::normalize(rb.moveRotation_)));
        if (b.direct) pose = pose * b.offset;
        r.setWorldTransform(pose);
        // A kinematic body keeps its start pose as the interpolation pose, from which the step derives its velocity.
        if (!b.kinematic) r.setInterpolationWorldTransform(pose);
        r.activate(true);
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        b.moved = true;
    }
    ApplyPendingForces(b, dt);
    b.stepVelocity = r.getLinearVelocity();
}

// ---------------------------------------------------------------- stepping

void PhysicsScene::ScanOnce(Engine* world) {
    if (scanned_) return;
    if (!world) world = Engine::CurrentOrNull();
    // With no engine yet, scanned_ stays false and the next call tries again.
    if (!world) return;
    scanned_ = true;
    world_ = world;
    // Components that became live before the module joined the world.
    std::vector<Rigidbody*> bodies;
    world->FindComponents(bodies);
    // Components that registered on their own before the scan are skipped inside AddBody and
    // AddCollider.
    for (Rigidbody* rb : bodies) AddBody(*rb);
    std::vector<Collider*> colliders;
    world->FindComponents(colliders);
    for (Collider* c : colliders) AddCollider(*c);
}

void PhysicsScene::SyncStructure(bool stepping, float dt, std::uint32_t layerMask, bool triggers) {
    if (refilter_) RefilterAll();
    for (BodySlot* b : bodies_) UpdateBodyKind(*b);
    const bool all = layerMask == ~std::uint32_t{0} && triggers;
    for (ColliderSlot* c : colliders_) {
        if (!all) {
            // Neither where it is in the simulation nor where its component now is can the query see it.
            const Collider& col = *c->collider;
            const bool seen = ((layerMask >> c->layer) & 1u) || ((layerMask >> (col.gameObject().layer() & 31)) & 1u);
            if (!seen || (!triggers && c->trigger && col.isTrigger_)) continue;
        }
        UpdateCollider(*c);
    }
    for (BodySlot* b : bodies_) {
        // A body stands for its solids; one being rebuilt may gain or lose some the query sees.
        if (!all && !b->structureDirty && !(b->layers & layerMask)) continue;
        UpdateBody(*b, stepping, dt);
    }
    if (triggers) PlaceTriggers();
}

void PhysicsScene::Sync() {
    ScanOnce(world_);
    // Reuses the last step's dt so that a query does not recompute damping; 0.02 serves until the
    // first step.
    SyncStructure(false, lastDt_ > 0.0f ? lastDt_ : 0.02f);
}

void PhysicsScene::Step(Engine& world, float dt) {
    if (!(dt > 0.0f)) return;
    ScanOnce(&world);
    world_ = &world;
    lastDt_ = dt;
    syncingForStep_ = true;
    SyncStructure(true, dt);
    syncingForStep_ = false;
    dynamics_->stepSimulation(dt, 0, dt);
    WriteBack();
    GatherContacts();
    DispatchContacts();
}

void PhysicsScene::WriteBack() {
    for (BodySlot* b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& r = *b->rigid;
        if (b->kinematic) {
            if (!b->moved) continue;
        } else {
            if (!r.isActive()) continue;
            const float maxW = Positive(b->body->maxAngularVelocity_, 0.0f);
            const btVector3 w = r.getAngularVelocity();
            if (w.length2() > maxW * maxW) r.setAngularVelocity(w * (maxW / w.length()));
        }
        b->moved = false;
        const btTransform pose = ObjectPose(*b);
        Transform& t = b->body->transform();
        t.SetPosition(ToVec3(pose.getOrigin()));
        t.SetRotation(glm::normalize(ToQuat(pose.getRotation())));
        // Remember what the transform reads back, so that only a change by code counts as a teleport.
        b->position = t.position();
        b->rotation = t.rotation();
        b->chain = ChainOf(t);
    }
}

void PhysicsScene::GatherContacts() {
    contacts_.Begin();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while two bounds overlap, even when the shapes do not touch.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // For compounds these indices name the child that was hit, which is how a contact on a
            // body finds its collider.
            ColliderSlot* a = ColliderOf(o0, pt.m_index0);
            ColliderSlot* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b || !a->registered || !b->registered || !a->placed || !b->placed) continue;
            // Reports the midpoint between the two surfaces: at heights 0 and -0.02 the contact
            // lies at -0.01. The distance is negative when the shapes overlap.
            contacts_.AddPoint(a, b, (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, pt.m_normalWorldOnB,
                               pt.getDistance());
        }
    }
    contacts_.Finish();
}

void PhysicsScene::DispatchContacts() {
    const auto& events = contacts_.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Copied and read by index, so the loop holds no reference to the entry while handlers
        // run.
        const ContactTracker::Event e = events[i];
        const ContactTracker::Pair* pair =
            e.kind == ContactTracker::EventKind::Collide ? &contacts_.pair(e.pair) : nullptr;
        // Both sides hear of each event with the roles swapped; the last argument tells which one
        // is first in the pair. Contact details go along for Collide events, otherwise null.
        ContactReporter::Deliver(*e.a, *e.b, e.kind, pair, true);
        ContactReporter::Deliver(*e.b, *e.a, e.kind, pair, false);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                           bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(origin.x + origin.y + origin.z)) return false;
    ScanOnce(world_);
    // Only what the ray may hit is brought up to date: a ray down to the ground does not move every enemy.
    SyncStructure(false, lastDt_ > 0.0f ? lastDt_ : 0.02f, static_cast<std::uint32_t>(layerMask), hitTriggers);
    const float reach = std::min(maxDistance, MAX_RAY);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / len * reach);
    NearestRay ray(*this, layerMask, hitTriggers);
    dynamics_->rayTest(from, to, ray);
    if (!ray.slot) return false;
    hit.point = ToVec3(from.lerp(to, ray.m_closestHitFraction));
    hit.normal = ToVec3(ray.normal.safeNormalize());
    hit.distance = reach * ray.m_closestHitFraction;
    hit.collider = ray.slot->collider;
    hit.rigidbody = OwnerOf(*ray.slot);
    return true;
}

} // namespace engine::detail
