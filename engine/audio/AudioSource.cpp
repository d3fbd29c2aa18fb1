/*
 * Holds one source's settings and forwards playback requests to the world's AudioModule, which
 * tracks voices by this object's address. The module is looked up on each call; without one,
 * requests do nothing and queries return false or zero. Volume, pitch, loop and mute changes reach
 * voices already playing, because the module reads them from here.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace engine {

AudioModule* AudioSource::module() const { return engine().GetModule<AudioModule>(); }

void AudioSource::SetVolume(float v) {
    if (std::isfinite(v)) volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void AudioSource::SetPitch(float p) {
    // Bad values keep the previous pitch, so positions only move forward.
    if (std::isfinite(p) && p > 0.0f) pitch_ = p;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    if (AudioModule* m = module()) m->StartVoice(*this, *clip_, false, 1.0f);
}

void AudioSource::Stop() {
    if (AudioModule* m = module()) m->StopVoices(*this);
}

void AudioSource::Pause() {
    if (AudioModule* m = module()) m->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioModule* m = module()) m->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    // A negative or non-finite scale becomes 0: the one-shot runs unheard but still counts as
    // playing.
    const float scale = std::isfinite(volumeScale) && volumeScale > 0.0f ? volumeScale : 0.0f;
    if (AudioModule* m = module()) m->StartVoice(*this, oneShotClip, true, scale);
}

bool AudioSource::isPlaying() const {
    const AudioModule* m = module();
    return m && m->IsPlaying(*this);
}

bool AudioSource::isPaused() const {
    const AudioModule* m = module();
    return m && m->IsPaused(*this);
}

float AudioSource::time() const {
    const AudioModule* m = module();
    return m ? m->ClipTime(*this) : 0.0f;
}

int AudioSource::oneShotCount() const {
    const AudioModule* m = module();
    return m ? m->OneShotCount(*this) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
