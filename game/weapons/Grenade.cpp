/*
 * Flies a launched grenade and ends its shot. Shoot in the base class starts a timed life that
 * calls ExecuteShot, which clears the last explosion and gives the impulse. OnPhysicsStep then
 * adds its downward pull until a contact callback calls HitSomething, which starts FinishShot.
 * hitGround links them: once it is true, the extra pull and further hits are skipped until the
 * next launch.
 */
#include "game/weapons/Grenade.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace Shootables {

void Grenade::Initialize() {
    rb = GetComponent<engine::Rigidbody>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

void Grenade::ExecuteShot() {
    hitGround = false;
    if (impactRangeCollider) impactRangeCollider->SetEnabled(false);
    if (meshRenderer) meshRenderer->SetEnabled(true);
    if (rb) {
        // A grenade whose life ended in mid-flight comes back with the speed it had; each launch starts still.
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
        // The impulse follows the forward axis, so the weapon must set the rotation before it
        // calls Shoot.
        rb->AddForce(transform().forward() * shootForce, engine::ForceMode::Impulse);
    }
}

void Grenade::OnPhysicsStep() {
    if (!hitGround && rb) rb->AddForce(engine::Vec3(0.0f, -gravity, 0.0f), engine::ForceMode::Acceleration);
}

void Grenade::OnCollision(engine::Collision& collision) {
    if (hitGround || !collision.gameObject) return;
    if (collision.gameObject->CompareTag("Ground")) HitSomething();
}

void Grenade::OnTriggerEnter(engine::Collider& other) {
    if (hitGround) return;
    if (other.gameObject().CompareTag("Zombie Agent")) HitSomething();
}

void Grenade::HitSomething() {
    // Set before the rest, so later contacts return early and FinishShot is started once per
    // explosion.
    hitGround = true;
    if (impactRangeCollider) impactRangeCollider->SetEnabled(true);
    if (rb) {
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
    }
    if (explosionParticleSystem) explosionParticleSystem->Play();
    if (meshRenderer) meshRenderer->SetEnabled(false);
    StartRoutine(FinishShot());
}

engine::Routine Grenade::FinishShot() {
    co_await engine::WaitSeconds{FINISH_SHOT_TIME};
    ReturnToWeapon();
}

} // namespace Shootables
