/*
 * Opens an SDL audio device and lets its callback pull samples from an AudioRenderer. Start tells
 * the renderer the format actually obtained, stores the pointers and only then unpauses the
 * device. Stop undoes this in reverse and can be called repeatedly, as device_ and
 * initialisedSubsystem_ record what is left to release.
 */
#include "engine/audio/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioRenderer.h"
#include "engine/core/Log.h"

namespace engine {

// The device holds this object as its callback's userdata, so it has to be closed before the
// object goes away.
SdlAudioOutput::~SdlAudioOutput() { Stop(); }

bool SdlAudioOutput::Start(AudioRenderer& renderer) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("Audio device unavailable: ") + SDL_GetError());
        return false;
    }
    initialisedSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts if the device wants another sample format; rate and channels we adapt to.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        LogWarning(std::string("Audio device unavailable: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSubsystem_ = false;
        return false;
    }
    // The device opens paused, so the renderer learns its rate and channel count before the first
    // callback.
    renderer.SetOutputFormat(have.freq, have.channels == 1 ? 1 : 2);
    if (have.channels != 1 && have.channels != 2) {
        // More channels than we mix: reopen would be cleaner, but stereo is what every desktop offers.
        SDL_CloseAudioDevice(device);
        LogWarning("Audio device unavailable: unsupported channel count " + std::to_string(have.channels));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSubsystem_ = false;
        return false;
    }
    // Set before unpausing, since the callback reads renderer_ on SDL's audio thread.
    renderer_ = &renderer;
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
        device_ = 0;
    }
    // Cleared only after the device is closed, when no callback can be using it.
    renderer_ = nullptr;
    if (initialisedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSubsystem_ = false;
    }
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Callback(void* userdata, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    float* out = reinterpret_cast<float*>(stream);
    AudioRenderer* r = self->renderer_;
    if (!r) {
        SDL_memset(stream, 0, static_cast<std::size_t>(len));
        return;
    }
    // len counts bytes: 8192 bytes of stereo float are 8192 / 4 / 2 = 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float)) / r->channels();
    r->Render(out, frames);
}

} // namespace engine
