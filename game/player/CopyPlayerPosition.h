#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

/// Makes its object follow the player's robot: every frame step its world position becomes the robot's
/// (rotation and scale are left alone). The robot is the object tagged "Player" at the first frame; without
/// one the object stays put.
class CopyPlayerPosition : public engine::Component {
  public:
    /// The robot's transform, found on the first frame (not owned; null when there was none).
    engine::Transform* target = nullptr;

    void OnFirstFrame() override;
    void OnFrameStep() override;

  private:
    std::uint64_t targetId = 0;
};
