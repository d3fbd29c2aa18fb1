/*
 * Samples the stick once per frame and applies the stored direction on the physics step, so a step
 * that falls between two frames reuses the last reading.
 */
#include "game/player/SBallMode.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MoveDirection.h"

namespace States::Player {

SBallMode::SBallMode(engine::Rigidbody* rigidBody, engine::Animator* animatorRef, float moveSpeed, float extraGravity)
    : rb(rigidBody), animator(animatorRef), ballMoveSpeed(moveSpeed), gravity(extraGravity) {}

void SBallMode::Enter() {
    if (animator) animator->SetBool(BALL_MODE, true);
    // The battle form freezes rotation, so it has to be released here for the body to roll.
    if (rb) rb->SetConstraints(engine::RigidbodyConstraints::None);
}

void SBallMode::ExecuteUpdate() {
    horizontalInput = engine::Input::GetAxis("Horizontal");
    verticalInput = engine::Input::GetAxis("Vertical");
    ballVelocity = MoveDirection(horizontalInput, verticalInput);
}

void SBallMode::ExecuteFixedUpdate() {
    if (!rb) return;
    // Assigning the velocity replaces what earlier steps built up, so a zero direction stops the
    // ball instead of letting it coast.
    rb->SetVelocity(ballVelocity * ballMoveSpeed);
    rb->AddForce(ballVelocity + engine::Vec3(0.0f, -gravity, 0.0f), engine::ForceMode::Acceleration);
}

} // namespace States::Player
