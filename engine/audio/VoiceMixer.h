#pragma once
#include "engine/audio/AudioVoice.h"

namespace engine {

/// The mixing step shared by the output backends: adds every voice into an interleaved float buffer.
class VoiceMixer {
  public:
    /// Adds frames frames of every unfinished, unpaused voice into out (outChannels interleaved: 1 or 2),
    /// resampling linearly, advancing each voice's position and marking ended non-looping voices finished.
    /// Mono clips feed every output channel; stereo clips feed left and right (and are averaged for a mono
    /// output). out is added to, not cleared. Allocates nothing.
    static void Mix(float* out, int frames, int outChannels, AudioVoice* voices, int voiceCount);
    /// Limits every sample to [−1, 1].
    static void Clamp(float* out, int samples);
};

} // namespace engine
