#pragma once
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: interleaved float samples in [−1, 1], a channel count and a sample rate.
/// Clips are immutable once made and must outlive every source that plays them.
class AudioClip {
  public:
    AudioClip() = default;
    /// A clip from interleaved samples. [channels 1 or 2] [sampleRate > 0]
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    /// Interleaved samples, frames × channels values.
    const std::vector<float>& samples() const { return samples_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return sampleRate_; }
    /// Number of frames (one sample per channel each).
    int frames() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
    /// Duration in seconds.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
};

} // namespace engine
