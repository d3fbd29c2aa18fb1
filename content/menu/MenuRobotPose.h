#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace content {

/// Keeps the menu robot standing in its battle form, weapons out: the robot's controller starts in the ball,
/// and every re-binding after an equip returns it there, so the pose is asked for again each late step (the
/// robot then unfolds once more, a small show of the new loadout).
class MenuRobotPose : public engine::Component {
  public:
    /// The robot's animator (not owned).
    engine::Animator* animator = nullptr;

    void OnLateStep() override;
};

} // namespace content
