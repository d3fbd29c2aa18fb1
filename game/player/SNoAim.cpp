/*
 * Ties the reticle's visibility to the state's lifetime: Exit has to follow Enter or the reticle
 * stays hidden, and without a reticle neither does anything.
 */
#include "game/player/SNoAim.h"

#include "engine/core/GameObject.h"

namespace States::Player {

SNoAim::SNoAim(::Player* owner, engine::Animator* animatorRef, engine::Transform* reticleTransform, float moveSpeed)
    : player(owner), animator(animatorRef), reticle(reticleTransform), reticleMoveSpeed(moveSpeed) {}

void SNoAim::Enter() {
    if (reticle) reticle->gameObject().SetActive(false);
}

void SNoAim::Exit() {
    if (reticle) reticle->gameObject().SetActive(true);
}

} // namespace States::Player
