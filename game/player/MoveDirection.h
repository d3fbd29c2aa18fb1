#pragma once
#include "engine/core/MathUtil.h"

namespace States::Player {

/// The robot's move direction from the left stick: (-vertical, 0, horizontal) normalised when its length is
/// above the 0.1 dead zone, else zero. Stick up moves towards world -X, stick right towards +Z; any deflection
/// past the dead zone gives full speed.
inline engine::Vec3 MoveDirection(float horizontalInput, float verticalInput) {
    const engine::Vec3 stick(-verticalInput, 0.0f, horizontalInput);
    if (engine::Math::SqrMagnitude(stick) > 0.01f) return engine::Math::Normalized(stick);
    return engine::Vec3(0.0f);
}

} // namespace States::Player
