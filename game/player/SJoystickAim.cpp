/*
 * Splits aiming in two: the frame step records the wanted heading and moves the reticle, and the
 * physics step turns the body towards that heading. The reticle follows the turn because it is
 * placed from the transform's current forward direction.
 */
#include "game/player/SJoystickAim.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace States::Player {

SJoystickAim::SJoystickAim(::Player* owner, engine::Transform& playerTransformRef, engine::Rigidbody* rigidBody,
                           engine::Transform* reticleTransform, float distance)
    : player(owner), playerTransform(&playerTransformRef), rb(rigidBody), reticle(reticleTransform),
      reticleDistance(distance) {}

void SJoystickAim::ExecuteUpdate() {
    lookHorizontalInput = engine::Input::GetAxis("Look Horizontal");
    lookVerticalInput = -engine::Input::GetAxis("Look Vertical");
    const engine::Vec3 look(lookVerticalInput, 0.0f, lookHorizontalInput);
    // A zero vector has no direction to build a rotation from, so the previous target stays.
    if (!engine::Math::Equal(look, engine::Vec3(0.0f)))
        lookRotation = engine::Math::LookRotation(look, engine::Vec3(0.0f, 1.0f, 0.0f));

    if (!reticle) return;
    const engine::Vec3 ahead = playerTransform->position() + playerTransform->forward() * reticleDistance;
    const engine::Vec3 target(ahead.x, RETICLE_HEIGHT, ahead.z);
    reticle->SetPosition(engine::Math::Lerp(reticle->position(), target, engine::Time::deltaTime() * RETICLE_SPEED));
}

void SJoystickAim::ExecuteFixedUpdate() {
    if (!rb) return;
    // The blend factor is step time times rate: a 0.02 s step gives 0.3, three tenths of the
    // remaining turn.
    rb->SetRotation(engine::Math::Slerp(rb->rotation(), lookRotation, engine::Time::deltaTime() * TURN_SPEED));
}

} // namespace States::Player
