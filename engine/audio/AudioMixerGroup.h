#pragma once
#include <string>

namespace engine {

class AudioMixer;

/// A bus of a mixer: sources routed to it are scaled by its volume and by every group above it.
class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    /// The group this one feeds (null for the mixer's master group).
    AudioMixerGroup* parent() const { return parent_; }

    /// Volume in decibels; −80 or less is silence. [<= 20]
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db) { volumeDb_ = db; }
    /// Product of the linear gains of this group and every group above it.
    float EffectiveGain() const;

  private:
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

} // namespace engine
