#include "game/player/SJump.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace States::Player {

SJump::SJump(engine::Rigidbody* rigidBody, engine::Animator* animatorRef, float force, float extraGravity)
    : rb(rigidBody), animator(animatorRef), jumpForce(force), gravity(extraGravity) {}

void SJump::Enter() {
    if (rb) {
        rb->SetConstraints(engine::RigidbodyConstraints::None);
        rb->SetAngularVelocity(engine::Vec3(0.0f));
        // A jump pressed on the frame of a landing still carries the fall's speed; the take-off starts from rest
        // vertically, so every jump is as high as any other. The horizontal speed carries over.
        engine::Vec3 velocity = rb->velocity();
        if (velocity.y < 0.0f) {
            velocity.y = 0.0f;
            rb->SetVelocity(velocity);
        }
        rb->AddForce(engine::Vec3(0.0f, jumpForce, 0.0f), engine::ForceMode::Impulse);
    }
    if (animator) animator->SetBool(IS_JUMPING, true);
}

void SJump::ExecuteFixedUpdate() {
    if (rb) rb->AddForce(engine::Vec3(0.0f, -gravity, 0.0f), engine::ForceMode::Acceleration);
}

void SJump::Exit() {
    if (animator) animator->SetBool(IS_JUMPING, false);
}

} // namespace States::Player
