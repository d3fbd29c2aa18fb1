/*
 * Turns one stick reading per frame into two results: a world direction that the physics step
 * scales by the walking speed, and a camera-relative vector, converted to the robot's own frame,
 * that drives the walking animation. Movement does not depend on the heading, so the robot can
 * walk one way while facing another.
 */
#include "game/player/SBattleMode.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/MoveDirection.h"

namespace States::Player {

SBattleMode::SBattleMode(engine::Transform& playerTransformRef, engine::Rigidbody* rigidBody,
                         engine::Animator* animatorRef, float moveSpeed, float extraGravity)
    : mainCamera(engine::Camera::main()), playerTransform(&playerTransformRef), rb(rigidBody), animator(animatorRef),
      normalMoveSpeed(moveSpeed), gravity(extraGravity) {}

void SBattleMode::Enter() {
    if (rb) {
        rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        // Clears spin left over from the ball form, where rotation is free.
        rb->SetAngularVelocity(engine::Vec3(0.0f));
    }
    if (animator) animator->SetBool(BALL_MODE, false);
}

void SBattleMode::ExecuteUpdate() {
    horizontalInput = engine::Input::GetAxis("Horizontal");
    verticalInput = engine::Input::GetAxis("Vertical");
    ballVelocity = MoveDirection(horizontalInput, verticalInput);
    // One axis past 0.1 is enough: readings of 0.05 and 0.08 leave the flag false, 0 and -0.2 set
    // it.
    walking = std::fabs(horizontalInput) > 0.1f || std::fabs(verticalInput) > 0.1f;

    // Without a camera the view is the one the stick mapping is made for: screen-up along world -X.
    engine::Vec3 camUp(-1.0f, 0.0f, 0.0f);
    engine::Vec3 camRight(0.0f, 0.0f, 1.0f);
    if (mainCamera) {
        camUp = mainCamera->up();
        camRight = mainCamera->right();
    }
    camFwdDir = engine::Math::Normalized(engine::Vec3(camUp.x, 0.0f, camUp.z));
    moveInput = verticalInput * camFwdDir + horizontalInput * camRight;
    // Only longer vectors are shortened, so a half-pushed stick keeps its half strength, while a
    // full diagonal of (1, 1), length about 1.41, comes down to 1.
    if (engine::Math::Magnitude(moveInput) > 1.0f) moveInput = engine::Math::Normalized(moveInput);

    const engine::Vec3 local = playerTransform->InverseTransformDirection(moveInput);
    strafeAmount = local.x;
    forwardAmount = local.z;
    if (animator) {
        animator->SetFloat(INPUT_X, strafeAmount);
        animator->SetFloat(INPUT_Y, forwardAmount);
        animator->SetBool(WALKING, walking);
    }
}

void SBattleMode::ExecuteFixedUpdate() {
    if (rb) rb->SetVelocity(ballVelocity * normalMoveSpeed);
}

} // namespace States::Player
