#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class Rigidbody;
}

namespace engine::detail {

class PhysicsScene;
struct ColliderSlot;

/// What the scene keeps for one rigid body component, for the component's whole life.
struct BodySlot {
    Rigidbody* body = nullptr;
    PhysicsScene* scene = nullptr;
    /// Index in the scene's slot table.
    std::uint32_t id = 0;
    /// Position in the scene's list of registered bodies, -1 when not registered.
    int listIndex = -1;

    /// The component is live and known to the scene.
    bool registered = false;
    /// The rigid body is in the dynamics world.
    bool inWorld = false;
    /// The compound shape, mass or kind must be rebuilt.
    bool structureDirty = true;
    /// Cheap properties (gravity, drag, locks) must be pushed.
    bool propertiesDirty = true;
    /// Moved by MovePosition / MoveRotation in this step: its transform is written back even when kinematic.
    bool moved = false;

    // Settings as last built into the simulation.
    bool kinematic = false;
    bool detectCollisions = true;
    float mass = 1.0f;
    float dampingStep = 0.0f;
    /// The layers of its solids as last built, one bit each: the broadphase lets it meet only what one of them meets.
    std::uint32_t layers = 0;
    /// The rigid body takes its one solid's shape itself rather than the compound holding it, which spares the
    /// narrowphase a level for every pair; its frame is then that solid's frame (see offset).
    bool direct = false;
    /// Pose of the rigid body's frame in its object's frame (the solid's pose when direct, else identity), and its
    /// inverse: the object stands at the body's world transform times offsetInverse.
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    /// When direct: the contact breaking threshold the compound would have given its pairs.
    float contactThreshold = 0.0f;
    /// The constraints it was last built with (whether it may take its solid's shape itself depends on them).
    RigidbodyConstraints builtConstraints = RigidbodyConstraints::None;

    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    /// Solid colliders placed on this body, in the order they were placed.
    std::vector<ColliderSlot*> solids;
    /// The compound's children as last built (contacts name children by index).
    std::vector<ColliderSlot*> children;

    /// World pose last read from or written to the transform; a different value means code moved it.
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseKnown = false;
    /// Hash of the transforms from the body to the root and their change counters when position and rotation were
    /// last read or written: the pose is known to be unchanged while it holds.
    std::uint64_t chain = ~std::uint64_t{0};
    /// Velocity just before the current step (for relative velocities of collisions).
    btVector3 stepVelocity{0, 0, 0};
};

} // namespace engine::detail
