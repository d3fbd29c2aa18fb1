#include "game/player/SPlayerDeath.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LevelManagerBase.h"
#include "game/weapons/Weapon.h"

namespace States::Player {

// Keeps a pointer to the caller's list, not a copy, so the list must outlive this state, and
// weapons added to it later are disabled too.
SPlayerDeath::SPlayerDeath(engine::Rigidbody* rigidBody, engine::Animator* animatorRef,
                           const std::vector<Weapon*>& weaponList)
    : rb(rigidBody), animator(animatorRef), weapons(&weaponList) {
    if (engine::GameObject* level = engine::FindWithTag(LevelManagerBase::TAG))
        levelManager = level->GetComponent<LevelManagerBase>();
}

void SPlayerDeath::Enter() {
    engine::Log("Player Dead");
    if (rb) {
        // Frozen where it died: without collisions the floor no longer holds it, so gravity goes off too (the
        // robot, and the camera that follows it, would otherwise fall out of the arena behind the end panel).
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
        rb->SetUseGravity(false);
        rb->SetDetectCollisions(false);
    }
    if (animator) animator->SetTrigger(DEATH);
    for (Weapon* weapon : *weapons)
        if (weapon) weapon->SetEnabled(false);
    if (levelManager)
        levelManager->PlayerDied();
    else
        engine::LogError("Player: no level manager to tell of the death");
}

} // namespace States::Player
