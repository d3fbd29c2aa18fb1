#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class Player;

namespace content {

/// The robot's event sounds: a thud when it lands from a jump and a crash when it is destroyed, from the
/// shared event sources (none in a world without them).
class RobotSounds : public engine::Component {
  public:
    void OnFirstFrame() override;
    void OnFrameStep() override;

  private:
    Player* player_ = nullptr;
    engine::AudioSource* landing_ = nullptr;
    engine::AudioSource* destroyed_ = nullptr;
    bool wasJumping_ = false;
    bool wasAlive_ = false;
};

} // namespace content
