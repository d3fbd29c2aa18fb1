#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

/// One sound being played, as the mixing code sees it.
struct AudioVoice {
    /// Unique per start; a restart is a new voice.
    std::uint64_t id = 0;
    const AudioClip* clip = nullptr;
    /// Read position in clip frames (fractional).
    double position = 0.0;
    /// Clip frames advanced per output frame (clip rate ÷ output rate × pitch). [> 0]
    double step = 1.0;
    /// Linear gain (volume × group gains, 0 when muted).
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
    /// Set when a non-looping voice reached its end.
    bool finished = false;
};

} // namespace engine
