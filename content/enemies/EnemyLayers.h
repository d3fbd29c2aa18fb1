#pragma once

namespace engine {
class PhysicsWorld;
}

namespace content {

/// The physics layers of enemies, their projectiles and the robot's ranges, and who meets whom.
struct EnemyLayers {
    /// Enemy bodies.
    static constexpr int ENEMY = 8;
    /// Missiles (they must not shove enemies about on their way).
    static constexpr int ENEMY_PROJECTILE = 9;
    /// The robot's alert and attack ranges: they meet enemies only.
    static constexpr int RANGES = 10;
    /// Names the layers and sets the collision matrix (idempotent).
    static void Configure(engine::PhysicsWorld& physics);
};

} // namespace content
