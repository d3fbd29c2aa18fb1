#include "content/sound/MenuMusic.h"

#include "content/AudioTable.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/shell/AudioManager.h"

namespace content {

engine::AudioSource* MenuMusic::Add(engine::Engine& world, const AudioTable& audio) {
    if (!audio.hasMenuMusic) return nullptr;
    engine::GameObject& object = world.CreateObject("Menu Music");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(&SoundLibrary::Tune(audio.menuMusic, audio.sampleRate));
    source.SetVolume(audio.musicVolume);
    source.SetLoop(true);
    source.SetPlayOnAwake(true);
    if (AudioManager::instance && AudioManager::instance->musicAudioMixer)
        source.SetOutputAudioMixerGroup(&AudioManager::instance->musicAudioMixer->master());
    // Inside a scene build the source starts when the scene does (play on awake); added to a running world
    // it is live already and starts here.
    source.Play();
    return &source;
}

} // namespace content
