#pragma once
#include <vector>

#include "game/levels/PoolQueue.h"

namespace engine {
class GameObject;
class Material;
struct Template;
class Transform;
} // namespace engine

class BloodQuad;

/// The blood-decal pool: its size and low-water mark, the decals' life, their template and parent, one
/// material per enemy type, and the idle decals with their components (the two queues move in step).
struct BloodPoolData {
    /// Decals made when the level starts and again at each growth. [> 0]
    int maxAmount = 20;
    /// Fewer idle decals than this after taking one grows the pool. [>= 0]
    int minPoolAmount = 5;
    /// Seconds of game time a decal lives. [> 0]
    float lifeTime = 4.0f;
    /// The decal template: a flat quad with a BloodQuad and a mesh renderer (not owned).
    const engine::Template* bloodPrefab = nullptr;
    /// Parent of idle decals; keep it inactive so they stay out of sight (not owned).
    engine::Transform* bloodPoolParent = nullptr;
    /// The decal material of each enemy type, indexed by the ZombieType value (not owned).
    std::vector<engine::Material*> bloodMaterials;
    /// Idle decal objects.
    PoolQueue<engine::GameObject> instantiatedBloods;
    /// Their BloodQuad components, in the same order.
    PoolQueue<BloodQuad> bloodQuads;
};
