#pragma once
#include <cstdint>

#include "engine/audio/AudioOutput.h"

namespace engine {

/// The SDL2 sound device: 48 kHz stereo float, mixed in SDL's audio callback. A missing device is logged
/// once ("Audio device unavailable: " and SDL's reason) and the game runs silent.
class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Start(AudioRenderer& renderer) override;
    void Stop() override;
    void SetPaused(bool paused) override;

  private:
    static void Callback(void* userdata, std::uint8_t* stream, int len);

    AudioRenderer* renderer_ = nullptr;
    std::uint32_t device_ = 0;
    bool initialisedSubsystem_ = false;
};

} // namespace engine
