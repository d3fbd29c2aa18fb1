#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioOutput;
class AudioSource;

/// The sound of a world: the voices of every source, advanced on real time each frame, the mixers, and
/// the output device when there is one.
///
/// Headless runs have no output: sources keep their full state (playing, positions, ends) and nothing is
/// heard, and a deferred clip (see AudioClip) need never make its samples. With an output, a clip's samples
/// are made when its voice starts, and the voices are handed to the device's thread after each frame. A clip made
/// on another thread (AudioClip::MakeElsewhere) is never made here: its voice waits at its start, counted as playing,
/// until the samples it needs are there. The module can
/// also own clips and mixers made at start-up, so that they live as long as the sounds that use them.
class AudioModule : public EngineModule {
  public:
    /// Voices at once; a new one beyond this replaces the oldest one-shot.
    static constexpr int MAX_VOICES = AudioRenderer::MAX_VOICES;

    AudioModule();
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    /// Uses a device (null: silent). Starting may fail; the module then stays silent.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    /// True while a device plays the mix.
    bool hasOutput() const { return outputRunning_; }

    /// Keeps a clip for the module's lifetime and returns it.
    const AudioClip& AddClip(std::unique_ptr<AudioClip> clip);
    /// A kept clip by name, or null.
    const AudioClip* FindClip(const std::string& name) const;
    /// Makes a mixer kept for the module's lifetime.
    AudioMixer& CreateMixer(std::string name);
    /// A kept mixer by name, or null.
    AudioMixer* FindMixer(const std::string& name) const;

    // ---- used by AudioSource ----
    /// Starts a voice for source; a non-one-shot start replaces the source's clip voice.
    void StartVoice(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
    /// Ends every voice of source (only its clip voice when clipOnly).
    void StopVoices(AudioSource& source, bool clipOnly = false);
    /// Pauses or resumes the source's clip voice.
    void SetPaused(AudioSource& source, bool paused);
    /// Whether source has a sounding voice (its clip voice unpaused, or a one-shot).
    bool IsPlaying(const AudioSource& source) const;
    bool IsPaused(const AudioSource& source) const;
    /// Position of the source's clip voice in seconds (0 when none).
    float ClipTime(const AudioSource& source) const;
    int OneShotCount(const AudioSource& source) const;
    /// Number of voices sounding in the world.
    int voiceCount() const { return count_; }

    /// Advances every voice by seconds of real time (PollInput does it with the frame's real time).
    void Advance(float seconds);

    void PollInput(Engine& world) override;
    void EndOfFrame(Engine& world) override;

  private:
    struct Voice {
        AudioVoice v;
        AudioSource* source = nullptr;
        float volumeScale = 1.0f;
        bool oneShot = false;
    };
    void Remove(int index);
    /// True while a voice of clip must wait for its samples: the device needs them, or its end is not known yet.
    bool Waits(const AudioClip& clip) const;
    float GainOf(const Voice& voice) const;
    void Publish();

    std::array<Voice, MAX_VOICES> voices_{};
    int count_ = 0;
    std::uint64_t nextVoiceId_ = 1;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<AudioMixer>> mixers_;
    AudioRenderer renderer_;
    std::unique_ptr<AudioOutput> output_;
    bool outputRunning_ = false;
};

} // namespace engine
