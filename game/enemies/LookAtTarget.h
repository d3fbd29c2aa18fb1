#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

/// Turns its object about the vertical axis toward a target, easing in at rotateSpeed per second; it never
/// pitches or rolls. With lookAtPlayer the target is the robot (tag "Player"), taken on the first enable.
class LookAtTarget : public engine::Component {
public:
    /// Template setting: take the robot as target on the first enable.
    bool lookAtPlayer = true;
    /// What to turn toward (not owned; null: no turning).
    engine::Transform* target = nullptr;
    /// Interpolation rate of the turn. [per second, >= 0]
    float rotateSpeed = 4.0f;

    /// Replaces the target.
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }

    void OnEnable() override;
    void OnFrameStep() override;

private:
    bool firstEnable = true;
};
