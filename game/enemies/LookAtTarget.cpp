/*
 * Each frame step takes the direction to the target, reduces its look rotation to yaw and blends
 * the object's rotation toward it.
 */
#include "game/enemies/LookAtTarget.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

void LookAtTarget::OnEnable() {
    // A player found here replaces a target set earlier; if none is found, that target stays.
    if (firstEnable && lookAtPlayer) {
        if (engine::GameObject* player = engine().FindWithTag("Player")) target = &player->transform();
    }
    firstEnable = false;
}

void LookAtTarget::OnFrameStep() {
    if (!target) return;
    const engine::Vec3 d = target->position() - transform().position();
    engine::Quat look = engine::Math::LookRotation(d, engine::Vec3(0.0f, 1.0f, 0.0f));
    // Only the turn about the vertical axis: drop the quaternion's x and z and renormalise.
    look.x = 0.0f;
    look.z = 0.0f;
    const float length = std::sqrt(look.w * look.w + look.y * look.y);
    // With w and y both near zero there is no yaw to normalise, so the rotation is left alone this
    // frame.
    if (length < 1e-6f) return;
    look.w /= length;
    look.y /= length;
    // At rotateSpeed 4 and a 0.02 s frame the fraction is 0.08, so each frame covers 8% of the
    // remaining turn.
    transform().SetRotation(
        engine::Math::Slerp(transform().rotation(), look, rotateSpeed * engine::Time::deltaTime()));
}
