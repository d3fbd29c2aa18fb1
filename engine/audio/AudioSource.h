#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioModule;

/// A sound player on a scene object (not spatial: every source sounds the same wherever it is).
///
/// Play starts the clip from the beginning (a restart when it already plays); PlayOneShot starts another
/// clip on top, overlapping whatever plays, with its own volume scale; Stop ends both. isPlaying is true while
/// the clip or any one-shot still sounds (a paused clip counts as not playing). Playback advances on real
/// time, so pausing the game's time scale does not stop music. Disabling the source or deactivating its
/// object stops it. Without an AudioModule in the world nothing plays.
class AudioSource : public Component {
  public:
    /// The clip Play starts (null: Play does nothing). Not owned.
    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* c) { clip_ = c; }
    /// Loudness factor. [0, 1]
    float volume() const { return volume_; }
    void SetVolume(float v);
    /// Playback speed and pitch factor. [> 0]
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    /// Start the clip over when it ends (one-shots never loop).
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    /// Silences the source while keeping it running.
    bool mute() const { return mute_; }
    void SetMute(bool v) { mute_ = v; }
    /// Play the clip when the source becomes live.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    /// Mixer group the source feeds (null: straight to the output). Not owned.
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* g) { group_ = g; }
    /// Always false: sources are not placed in space.
    bool spatial() const { return false; }

    /// Starts the clip from the beginning.
    void Play();
    /// Ends the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip where it is (one-shots go on).
    void Pause();
    /// Continues a paused clip.
    void UnPause();
    /// Plays clip once on top of whatever plays, at volume × volumeScale. [volumeScale >= 0]
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);

    /// True while the clip (not paused) or a one-shot sounds.
    bool isPlaying() const;
    /// True while the clip is paused.
    bool isPaused() const;
    /// Position of the clip in seconds (0 when stopped).
    float time() const;
    /// Number of one-shots of this source still sounding.
    int oneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioModule* module() const;

    const AudioClip* clip_ = nullptr;
    AudioMixerGroup* group_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
};

} // namespace engine
