#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: interleaved float samples in [−1, 1], a channel count and a sample rate.
/// Clips are immutable once made and must outlive every source that plays them.
///
/// A clip may also be made from a function that produces its samples: they are made the first time they
/// are needed (samples(), Prepare(), or frames() when the length was not given), once, whichever thread asks
/// first; the others wait for it. A clip whose length is given ahead can be started, timed and stopped
/// without ever making its samples, as a run without a sound device does.
///
/// A deferred clip may be handed to another thread that makes it (MakeElsewhere): a voice started before it is
/// made then waits for it instead of making it on the game's thread in the middle of a frame.
class AudioClip {
  public:
    /// Makes the interleaved samples of a deferred clip.
    using Maker = std::function<std::vector<float>()>;

    AudioClip() = default;
    /// A clip from interleaved samples. [channels 1 or 2] [sampleRate > 0]
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    /// A clip whose samples make makes when first needed. knownFrames: its length in frames when known
    /// ahead (the samples made must then have exactly that length), or -1. [channels 1 or 2] [sampleRate > 0]
    AudioClip(std::string name, Maker make, int channels, int sampleRate, int knownFrames = -1);
    ~AudioClip();
    AudioClip(AudioClip&&) noexcept;
    AudioClip& operator=(AudioClip&&) noexcept;

    const std::string& name() const { return name_; }
    /// Interleaved samples, frames × channels values (made now if they were deferred).
    const std::vector<float>& samples() const;
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return sampleRate_; }
    /// Number of frames (one sample per channel each).
    int frames() const;
    /// Duration in seconds.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }

    /// Makes deferred samples now (nothing for a clip that has them).
    void Prepare() const;
    /// True once the samples exist.
    bool prepared() const;
    /// True when frames() answers without making the samples (given ahead, or made).
    bool lengthKnown() const { return knownFrames_ >= 0 || prepared(); }

    /// Says that another thread makes this deferred clip's samples; hurry asks that thread to make them next. It is
    /// called on the game's thread in the middle of a frame, so it must neither block for long nor allocate. Set it
    /// before the clip is first played. Nothing for a clip that has its samples.
    void MakeElsewhere(std::function<void()> hurry) const;
    /// True while the samples are not made yet and another thread makes them (see MakeElsewhere).
    bool madeElsewhere() const;
    /// Asks the thread that makes the samples to make them next (nothing when none does).
    void Hurry() const;

  private:
    struct Deferred;

    std::string name_;
    mutable std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    int knownFrames_ = -1;
    std::unique_ptr<Deferred> deferred_;
};

} // namespace engine
