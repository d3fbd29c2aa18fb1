#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/ColliderSlot.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::detail {

/// The Bullet side of a PhysicsWorld: the dynamics world, the slots of every component, the sync between
/// transforms and bodies, contact events and queries.
///
/// Components register when they become live and unregister when they stop; structural work (owners, compound
/// shapes, adding to the world) is done at the next sync, which every step and every query starts with.
class PhysicsScene {
  public:
    explicit PhysicsScene(const PhysicsSettings& settings);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // ---- components ----
    /// A collider became live.
    void AddCollider(Collider& collider);
    /// A collider stopped being live: it leaves the world now.
    void RemoveCollider(Collider& collider);
    /// A collider is being destroyed: its slot is freed and its contacts forgotten.
    void DestroyCollider(Collider& collider);
    /// A rigid body became live.
    void AddBody(Rigidbody& body);
    /// A rigid body stopped being live: it leaves the world now, its velocity is cleared.
    void RemoveBody(Rigidbody& body);
    /// A rigid body is being destroyed.
    void DestroyBody(Rigidbody& body);
    /// The rigid body of a collider slot's owner, or null.
    static Rigidbody* OwnerOf(const ColliderSlot& slot);

    // ---- world ----
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// True when layers a and b meet.
    bool LayersMeet(int a, int b) const;
    /// True when a layer of mask a meets a layer of mask b (one bit per layer).
    bool AnyLayersMeet(std::uint32_t a, std::uint32_t b) const;

    /// One fixed step of dt seconds: sync, simulate, write back, report contacts.
    void Step(Engine& world, float dt);
    /// Bullet's step alone; see PhysicsWorld::StepLibraryAlone.
    void StepLibraryAlone(float dt) { dynamics_->stepSimulation(dt, 0, dt); }
    /// Pushes structure and transform changes into the simulation.
    void Sync();
    /// Nearest hit along a ray; see PhysicsWorld::Raycast.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers);

    int bodyCount() const;
    int colliderCount() const;
    int contactCount() const { return contacts_.touchingCount(); }

    /// The collider an object of the world stands for, given the child index a contact or ray reports.
    ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex) const;

  private:
    void ScanOnce(Engine* world);
    /// Brings the simulation up to date with the components. A query passes the layers and kinds it can hit:
    /// colliders and bodies it cannot hit are left as they were, for the next step or a query that can hit them.
    void SyncStructure(bool stepping, float dt, std::uint32_t layerMask = ~std::uint32_t{0}, bool triggers = true);
    void UpdateCollider(ColliderSlot& c);
    void UpdateBodyKind(BodySlot& b);
    void UpdateBody(BodySlot& b, bool stepping, float dt);
    void PlaceTriggers();
    /// Brings an object's bounds in the broadphase up to its pose, unless the step about to run does it anyway.
    void UpdateBounds(btCollisionObject& object);
    void Place(ColliderSlot& c);
    void Unplace(ColliderSlot& c);
    void RebuildBody(BodySlot& b);
    /// A body that took its solid's shape itself goes back to its compound's frame, shapeless until rebuilt.
    void LeaveShape(BodySlot& b);
    void ApplyBodyProperties(BodySlot& b, float dt);
    void ApplyPendingForces(BodySlot& b, float dt);
    void WriteBack();
    void GatherContacts();
    void DispatchContacts();
    BodySlot* FindOwner(const Transform& t) const;
    void InvalidateOwners(GameObject& root);
    void RefilterAll();
    void AddObject(ColliderSlot& c);
    void RemoveObject(ColliderSlot& c);
    void AddRigid(BodySlot& b);
    void RemoveRigid(BodySlot& b);
    /// A free slot, made when none is left.
    ColliderSlot& NewColliderSlot();
    BodySlot& NewBodySlot();
    /// A new slot at the end of the table (not in the free list).
    ColliderSlot& MakeColliderSlot();
    BodySlot& MakeBodySlot();

    PhysicsSettings settings_;
    Vec3 gravity_;
    std::array<std::string, 32> layerNames_;
    std::array<std::uint32_t, 32> layerMatrix_;
    bool refilter_ = false;
    float lastDt_ = 0.0f;
    bool scanned_ = false;
    /// The sync under way precedes a step.
    bool syncingForStep_ = false;
    Engine* world_ = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btHashedOverlappingPairCache> pairCache_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<ColliderSlot>> colliderSlots_;
    std::vector<ColliderSlot*> freeColliderSlots_;
    std::vector<ColliderSlot*> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodySlots_;
    std::vector<BodySlot*> freeBodySlots_;
    std::vector<BodySlot*> bodies_;
    std::vector<Collider*> scratchColliders_;
    ContactTracker contacts_;
};

} // namespace engine::detail
