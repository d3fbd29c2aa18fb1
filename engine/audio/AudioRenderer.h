#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioVoice.h"

namespace engine {

/// Hands the playing voices from the main thread to the audio thread and mixes them there.
///
/// The main thread publishes a snapshot after each frame; the audio thread picks up the newest one at its
/// next callback through a lock-free triple buffer. A voice new in the snapshot starts at the snapshot's
/// position; a known voice keeps the audio thread's own position and takes the new gain, pitch, loop and
/// pause; a voice missing from the snapshot stops. Neither side allocates or blocks.
class AudioRenderer {
  public:
    /// Voices heard at once.
    static constexpr int MAX_VOICES = 64;

    /// The voices of one frame.
    struct Snapshot {
        std::array<AudioVoice, MAX_VOICES> voices{};
        int count = 0;
    };

    AudioRenderer();

    /// Output format the audio thread mixes to. Call before the output starts.
    void SetOutputFormat(int sampleRate, int channels);
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    /// Main thread: the snapshot to fill (the writer's private buffer).
    Snapshot& BeginPublish() { return buffers_[writeIndex_]; }
    /// Main thread: makes the filled snapshot the newest.
    void EndPublish();

    /// Audio thread: fills out (frames × channels samples, interleaved) with the mix.
    void Render(float* out, int frames);

  private:
    void Adopt(const Snapshot& s);

    std::array<Snapshot, 3> buffers_;
    // Index of the middle buffer, with FRESH_BIT set when it holds a snapshot the reader has not seen.
    std::atomic<std::uint8_t> middle_{1};
    int writeIndex_ = 0;
    int readIndex_ = 2;
    std::array<AudioVoice, MAX_VOICES> playing_{};
    int playingCount_ = 0;
    std::array<AudioVoice, MAX_VOICES> scratch_{};
    int sampleRate_ = 48000;
    int channels_ = 2;
};

} // namespace engine
