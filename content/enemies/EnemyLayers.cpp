/*
 * Names the enemy-side physics layers and sets which pairs of layers ignore each other.
 */
#include "content/enemies/EnemyLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace content {

void EnemyLayers::Configure(engine::PhysicsWorld& physics) {
    physics.SetLayerName(ENEMY, "Enemy");
    physics.SetLayerName(ENEMY_PROJECTILE, "Enemy Projectile");
    physics.SetLayerName(RANGES, "Zombie Ranges");
    // True means ignore: against RANGES, layer 8 gets false and every other layer, RANGES itself
    // included, gets true.
    for (int layer = 0; layer < engine::PhysicsWorld::LAYER_COUNT; ++layer)
        physics.IgnoreLayerCollision(RANGES, layer, layer != ENEMY);
    physics.IgnoreLayerCollision(ENEMY_PROJECTILE, ENEMY, true);
    physics.SetLayerName(ARENA_BARRIER, "Arena Barrier");
    physics.SetLayerName(GRENADE, "Grenade");
    for (int layer = 0; layer < engine::PhysicsWorld::LAYER_COUNT; ++layer)
        physics.IgnoreLayerCollision(ARENA_BARRIER, layer, layer != 0);
}

} // namespace content
