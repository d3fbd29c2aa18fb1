/*
 * Flies a missile through lift-off, a straight run at a fixed point, and a blast. ExecuteShot
 * resets the state left by the last flight and starts LiftOff, while OnFrameStep moves the
 * missile. Two flags steer this: canSeekTarget turns on the aiming, and hitGround stops the flight
 * until the next shot.
 */
#include "game/weapons/Missile.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

namespace Shootables {

namespace {
bool IsPlayerSide(const engine::Collision& collision) {
    // The robot's solid body sits below its root: the part hit or the body it belongs to may carry the tag.
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) return true;
    return collision.rigidbody && collision.rigidbody->gameObject().CompareTag("Player");
}
} // namespace

void Missile::Initialize() {
    rb = GetComponent<engine::Rigidbody>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (!isPlayerShootable) {
        if (engine::GameObject* player = engine().FindWithTag("Player")) target = &player->transform();
    }
}

void Missile::ExecuteShot() {
    hitGround = false;
    if (impactRangeCollider) impactRangeCollider->SetEnabled(false);
    canSeekTarget = false;
    // A flight whose life ended before impact went back to the pool with its marker on; the marker belongs to
    // the seeking phase of this flight, not to the lift-off.
    if (targetCanvas) targetCanvas->gameObject().SetActive(false);
    if (meshRenderer) meshRenderer->SetEnabled(true);
    StartRoutine(LiftOff());
}

engine::Routine Missile::LiftOff() {
    co_await engine::WaitSeconds{liftOffTime};
    canSeekTarget = true;
    // Without a target the missile aims at the spot below itself: from (3, 10, 5) the point
    // becomes (3, 0.04, 5).
    const engine::Vec3 aim = target ? target->position() : transform().position();
    currTargetPos = engine::Vec3(aim.x, TARGET_HEIGHT, aim.z);
    // Measured once per flight, as the full distance that the marker's fill is compared with.
    peakDistance = engine::Math::Distance(transform().position(), currTargetPos);
    if (targetCanvas) targetCanvas->gameObject().SetActive(true);
}

void Missile::OnFrameStep() {
    if (hitGround) return;
    // Moves along the missile's own forward axis, so the turn below takes effect from the next
    // frame. At 8 units per second, a 0.02 second frame covers 0.16 units.
    transform().Translate(engine::Vec3(0.0f, 0.0f, shootForce * engine::Time::deltaTime()), true);
    if (!canSeekTarget) return;
    const engine::Vec3 toTarget = currTargetPos - transform().position();
    // Within 0.0001 units of the point (squared, 1e-8) there is no usable direction, so the last
    // rotation is kept.
    if (engine::Math::SqrMagnitude(toTarget) > 1e-8f)
        transform().SetRotation(engine::Math::LookRotation(toTarget, engine::Vec3(0.0f, 1.0f, 0.0f)));
    if (targetCanvas) {
        targetCanvas->SetPosition(currTargetPos);
        targetCanvas->SetRotation(engine::Math::Euler(90.0f, 0.0f, 0.0f));
    }
    // With a peak of 20 and 5 units left, the fill is 1 - 5 / 20 = 0.75. The test on peakDistance
    // avoids dividing by zero.
    if (targetImage && peakDistance > 0.0f)
        targetImage->SetFillAmount(1.0f - engine::Math::Distance(transform().position(), currTargetPos) / peakDistance);
}

void Missile::OnCollision(engine::Collision& collision) {
    // One flight can report several contacts; a second one would start another FinishShot and
    // return the missile twice.
    if (hitGround) return;
    const engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Ground") || other->CompareTag("Wall") || (!isPlayerShootable && IsPlayerSide(collision)))
        HitSomething();
}

void Missile::HitSomething() {
    hitGround = true;
    if (impactRangeCollider) impactRangeCollider->SetEnabled(true);
    if (rb) {
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
    }
    if (targetCanvas) targetCanvas->gameObject().SetActive(false);
    if (impactParticleSystem) impactParticleSystem->Play();
    // Only the mesh is hidden, because the blast volume and the impact effect still have to run.
    if (meshRenderer) meshRenderer->SetEnabled(false);
    StartRoutine(FinishShot());
}

engine::Routine Missile::FinishShot() {
    co_await engine::WaitSeconds{BLAST_TIME};
    // Switched off before the second wait, so the effect can play on without the blast touching
    // anything more.
    if (impactRangeCollider) impactRangeCollider->SetEnabled(false);
    co_await engine::WaitSeconds{RETURN_DELAY};
    ReturnToWeapon();
}

} // namespace Shootables
