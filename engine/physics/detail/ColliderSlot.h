#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/MathUtil.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class PhysicsScene;
struct BodySlot;

/// What the scene keeps for one collider component, for the component's whole life.
struct ColliderSlot {
    Collider* collider = nullptr;
    PhysicsScene* scene = nullptr;
    /// Index in the scene's slot table; with generation it names one stay of the collider in the world.
    std::uint32_t id = 0;
    /// Bumped whenever the collider leaves the world or changes kind, so that its old contacts end.
    std::uint32_t generation = 0;
    /// Position in the scene's list of registered colliders, -1 when not registered.
    int listIndex = -1;

    /// The component is live and known to the scene.
    bool registered = false;
    /// The shape must be rebuilt from the component's settings.
    bool shapeDirty = true;
    /// The collider is in the simulation: a child of its owner's compound shape, or its own object in the world.
    bool placed = false;
    /// It is one of its owner's solids.
    bool asChild = false;
    /// Its own object is in the collision world.
    bool objectInWorld = false;
    /// The owner was resolved and the parents have not changed since.
    bool ownerValid = false;

    // Settings as last built into the simulation.
    bool trigger = false;
    int layer = 0;
    Vec3 center{0.0f};
    Vec3 scale{1.0f};
    float friction = 0.6f;
    float bounciness = 0.0f;

    /// The collision shape, scaled.
    std::unique_ptr<btCollisionShape> shape;
    /// Mesh colliders: the scaled triangles the shape refers to.
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    /// Own object in the world: static solids and every trigger.
    std::unique_ptr<btCollisionObject> object;

    /// The rigid body this collider moves with, or null when static.
    BodySlot* owner = nullptr;
    /// The body whose compound shape holds this collider's shape as last built, or null.
    BodySlot* builtInto = nullptr;
    /// Index among that compound's children, -1 when in none.
    int childIndex = -1;
    /// Pose relative to the owner's body (static: world pose), centre included.
    btTransform local = btTransform::getIdentity();
    /// Hash of the transforms from the collider to the root: parents changed when it changes.
    std::uint64_t structure = 0;
    /// Hash of those transforms and their change counters as last synced: nothing on the way moved while it holds.
    std::uint64_t chain = ~std::uint64_t{0};
    /// World pose its own object (a trigger on a body) was last put at.
    btTransform placedPose = btTransform::getIdentity();
    bool poseValid = false;
};

} // namespace engine::detail
