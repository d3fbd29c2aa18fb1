#pragma once

#include "content/weapons/WeaponTemplates.h"

namespace engine {
class PhysicsWorld;
}

namespace content {

/// The physics layers of enemies, their projectiles, the robot's ranges and grenades and the arena's barrier, and
/// who meets whom.
struct EnemyLayers {
    /// Enemy bodies.
    static constexpr int ENEMY = 8;
    /// Missiles (they must not shove enemies about on their way).
    static constexpr int ENEMY_PROJECTILE = 9;
    /// The robot's alert and attack ranges: they meet enemies only.
    static constexpr int RANGES = 10;
    /// The invisible barrier round the arena, from below the floor to high above the walls and far out behind
    /// them: it meets the default layer only, which holds the robot, so the robot can never leave the arena over or
    /// through a wall (lifted by enemies, jumping off them or off a crate, squeezed into a wall by a crowd). Enemies and missiles pass through it; bolts and the sabre (triggers) only brush it, and
    /// rays on the ground's layer (the robot's shadow) do not see it.
    static constexpr int ARENA_BARRIER = 11;
    /// The robot's grenades: they meet all but the barrier, so a grenade lobbed over a wall still leaves.
    static constexpr int GRENADE = WeaponTemplates::GRENADE_LAYER;
    /// Names the layers and sets the collision matrix (idempotent).
    static void Configure(engine::PhysicsWorld& physics);
};

} // namespace content
