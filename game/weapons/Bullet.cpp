/*
 * Flies a reusable projectile forward until its first valid contact, then hides it and hands it
 * back after a delay. The hitSomething flag drives this cycle: ExecuteShot clears it, HitSomething
 * sets it, and while it is set both movement and further contacts are ignored.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace Shootables {

void Bullet::Initialize() {
    rb = GetComponent<engine::Rigidbody>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

void Bullet::ExecuteShot() {
    // Undoes what the previous hit left behind; without it a reused bullet would stay still and
    // invisible.
    hitSomething = false;
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Bullet::OnFrameStep() {
    if (hitSomething) return;
    // Scaled by frame time, so a speed of 20 over 0.02 seconds moves 0.4 units.
    transform().Translate(engine::Vec3(0.0f, 0.0f, bulletSpeed * engine::Time::deltaTime()), true);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    // Keeps a second contact during the delay from starting another FinishShot.
    if (hitSomething) return;
    const engine::GameObject& target = other.gameObject();
    if (target.CompareTag("Wall")) {
        HitSomething();
    } else if (target.CompareTag(isPlayerShootable ? "Zombie Agent" : "Player Body")) {
        HitSomething();
        if (impactParticleSystem) impactParticleSystem->Play();
    }
}

void Bullet::HitSomething() {
    hitSomething = true;
    if (meshRenderer) meshRenderer->SetEnabled(false);
    StartRoutine(FinishShot());
}

engine::Routine Bullet::FinishShot() {
    // Leaves time for the impact particles before the bullet is returned.
    co_await engine::WaitSeconds{finishShotTime};
    ReturnToWeapon();
}

} // namespace Shootables
