/*
 * Computes a group's loudness by walking up its parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <utility>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    // At −20 dB under a −20 dB parent the gain is 0.1 × 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    return gain;
}

} // namespace engine
