#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    // A stereo clip with an odd sample count would read past its end on the last frame.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) samples_.pop_back();
}

} // namespace engine
