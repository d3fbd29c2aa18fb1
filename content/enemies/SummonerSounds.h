#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace ZombieTypes {
class ZombieSummoner;
}

namespace content {

/// A summoner's call: the shared summon sound each time the summoner starts calling up a group.
class SummonerSounds : public engine::Component {
  public:
    void OnFirstFrame() override;
    void OnFrameStep() override;

  private:
    ZombieTypes::ZombieSummoner* summoner_ = nullptr;
    engine::AudioSource* summon_ = nullptr;
    bool wasSummoning_ = false;
};

} // namespace content
