#pragma once
#include "engine/core/Component.h"

namespace content {

/// Turns its object slowly about the world's up axis (the menu robot on its stage).
class Turntable : public engine::Component {
  public:
    /// Degrees per second of real time, so the robot keeps turning when a level left the game paused.
    float degreesPerSecond = 18.0f;

    void OnFrameStep() override;
};

} // namespace content
