/*
 * Builds the group tree and maps parameter names to groups. A parameter stores no value of its
 * own: SetFloat writes through to the group's volume and GetFloat reads it back, so two names
 * exposed on one group stay in step.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <utility>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // Groups live behind unique_ptr, so references and parent pointers stay valid when the vector
    // grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent ? parent : &master()));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameterName, AudioMixerGroup& group) {
    for (Parameter& p : parameters_) {
        // Exposing a known name again redirects it to the new group, which keeps names unique.
        if (p.name == parameterName) {
            p.group = &group;
            return;
        }
    }
    parameters_.push_back({std::move(parameterName), &group});
}

bool AudioMixer::SetFloat(std::string_view parameterName, float value) {
    if (!std::isfinite(value)) return false;
    for (Parameter& p : parameters_) {
        if (p.name == parameterName) {
            p.group->SetVolumeDb(value);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& value) const {
    for (const Parameter& p : parameters_) {
        if (p.name == parameterName) {
            value = p.group->volumeDb();
            return true;
        }
    }
    return false;
}

float AudioMixer::DecibelsToGain(float db) {
    // The negated test also sends NaN to silence. Above the floor, −20 dB gives 10^−1 = 0.1.
    if (!(db > SILENCE_DB)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return SILENCE_DB;
    const float db = 20.0f * std::log10(gain);
    return db < SILENCE_DB ? SILENCE_DB : db;
}

} // namespace engine
