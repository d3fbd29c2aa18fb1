#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

/// A mixer: a tree of groups under a master group, and named float parameters exposed to code.
///
/// An exposed parameter drives one group's volume in decibels; SetFloat and GetFloat address it by name.
/// Decibels map to gain as 10^(dB / 20); −80 dB and below is silence (gain 0).
class AudioMixer {
  public:
    /// Decibels at and below which a volume is silent.
    static constexpr float SILENCE_DB = -80.0f;

    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    /// The group every other group feeds.
    AudioMixerGroup& master() { return *groups_.front(); }
    /// Adds a group under parent (the master when null).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    /// The group with the name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;

    /// Exposes a parameter that sets group's volume in decibels.
    void ExposeVolume(std::string parameterName, AudioMixerGroup& group);
    /// Sets an exposed parameter in decibels; false (and nothing changes) when no parameter has the name.
    bool SetFloat(std::string_view parameterName, float value);
    /// Reads an exposed parameter; false when no parameter has the name.
    bool GetFloat(std::string_view parameterName, float& value) const;

    /// Linear gain of a level in decibels (0 at −80 dB and below).
    static float DecibelsToGain(float db);
    /// Decibels of a linear gain (−80 for 0 and below).
    static float GainToDecibels(float gain);

  private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
