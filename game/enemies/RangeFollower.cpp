/*
 * Copies the target's position, not its rotation, in both the physics step and the late step,
 * repeating the player lookup until one is found.
 */
#include "game/enemies/RangeFollower.h"

#include "engine/core/Engine.h"

void RangeFollower::OnPhysicsStep() { Follow(); }

void RangeFollower::OnLateStep() { Follow(); }

void RangeFollower::Follow() {
    if (!target) {
        engine::GameObject* player = engine().FindWithTag("Player");
        if (!player) return;
        target = &player->transform();
    }
    transform().SetPosition(target->position());
}
