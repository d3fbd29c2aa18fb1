#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

/// Carries the robot's alert and attack ranges (trigger volumes tagged "Zombie Alert" and "Zombie Attack" on
/// its children) along with the robot. They are kept off the robot's own body on purpose: contacts of a
/// body's triggers reach the body's components, and the robot's health must not take a hit from an enemy
/// bullet that merely crossed the alert range.
class RangeFollower : public engine::Component {
public:
    /// What to follow; the robot (tag "Player") is taken when none is set.
    engine::Transform* target = nullptr;

    void OnPhysicsStep() override;
    void OnLateStep() override;

private:
    void Follow();
};
