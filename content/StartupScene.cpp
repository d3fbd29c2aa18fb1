/*
 * Fills the start-up world: a canvas with the loading screen, then the game-wide managers, created
 * one after another at the scene root. Build passes each part of the game tables to the object it
 * configures. For audio, a table entry becomes a clip from SoundLibrary, then an AudioSource
 * routed to the music or effects mixer, and its address ends up in the lists the AudioManager
 * keeps. The sources of game events are the exception: they are only created under their own
 * parent object, named after their sounds.
 */
#include "content/StartupScene.h"

#include <string>

#include "content/GameTables.h"
#include "content/MixerStore.h"
#include "content/SoundLibrary.h"
#include "content/visuals/EventSounds.h"
#include "content/overlays/ServiceOverlaysBuilder.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"

namespace content {
namespace {

constexpr const char* LOADING_LAYOUT = "loading.json";

// Each name and component type here is one that BuildLoadingScreen fetches with view.Get. Change
// it in both places and in loading.json together, or the layout no longer holds what the code asks
// for.
constexpr UiBinding BINDINGS[] = {
    {LOADING_LAYOUT, "", "Bar Fill", UiNeed::Image},
    {LOADING_LAYOUT, "", "Percentage", UiNeed::Text},
};

// The layout is built before the LoadingScreen component is added, because the component is given
// the addresses of two elements that the layout creates.
void BuildLoadingScreen(engine::Engine& world, const StartupSettings& settings, const UiContent& ui) {
    engine::Canvas& canvas = UiKit::MakeCanvas(world, "Loading Screen", 10);
    engine::GameObject& root = canvas.gameObject();
    root.SetTag(std::string(LoadingScreen::TAG));
    // The loading screen shows no pictures: it needs none of the renderer's art.
    const UiKit kit(ui.theme, ui.layouts);
    const LayoutView view = kit.Build(LOADING_LAYOUT, root.transform());

    LoadingScreen& screen = root.AddComponent<LoadingScreen>();
    screen.mainMenuIndex = settings.mainMenuIndex;
    // The plain length of the list is taken, so a name listed twice counts twice: a list of A, B,
    // B expects 3 reports.
    screen.numLoadingComponents = static_cast<int>(settings.loadingSources.size());
    screen.loadingImage = &view.Get<engine::Image>("Bar Fill");
    screen.loadingText = &view.Get<engine::Text>("Percentage");
}

// The source gets the clip by address, so the clip must outlive it; SoundLibrary's clips do, as
// they are kept until the process ends. Play-on-awake is off, so creating a source starts no
// sound, not even a looping music track.
engine::AudioSource& MakeSource(engine::Transform& parent, const std::string& name, const engine::AudioClip& clip,
                                engine::AudioMixer& mixer, float volume, bool loop) {
    engine::GameObject& object = parent.gameObject().engine().CreateObject(name, &parent);
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(&clip);
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(&mixer.master());
    return source;
}

void BuildAudioManager(engine::Engine& world, const AudioTable& audio) {
    engine::GameObject& root = world.CreateObject("Audio Manager");
    // The store sits on the same object as the manager and hands out both mixers by reference; the
    // manager is only given their addresses.
    MixerStore& mixers = root.AddComponent<MixerStore>();
    AudioManager& manager = root.AddComponent<AudioManager>();
    engine::AudioMixer& music = mixers.Mixer("Music", std::string(AudioManager::MUSIC_VOLUME_KEY));
    engine::AudioMixer& sfx = mixers.Mixer("SFX", std::string(AudioManager::SFX_VOLUME_KEY));
    manager.musicAudioMixer = &music;
    manager.sfxAudioMixer = &sfx;
    const int rate = audio.sampleRate;

    engine::Transform& musicRoot = world.CreateObject("Music", &root.transform()).transform();
    for (const AudioTable::LevelMusic& level : audio.music) {
        AudioManager::LevelAudioData entry;
        entry.classicLevelAudioSource = &MakeSource(
            musicRoot, level.classic.name, SoundLibrary::Tune(level.classic, rate), music, audio.musicVolume, true);
        // A level without survival music gets no second source and its entry keeps the default
        // pointer. The entry is still appended, so levelAudioData has one entry per table level,
        // in table order.
        if (level.hasSurvival)
            entry.survivalLevelAudioSource =
                &MakeSource(musicRoot, level.survival.name, SoundLibrary::Tune(level.survival, rate), music,
                            audio.musicVolume, true);
        manager.levelAudioData.push_back(entry);
    }

    engine::Transform& playerRoot = world.CreateObject("Player Sounds", &root.transform()).transform();
    for (const AudioTable::Sound& sound : audio.playerSounds) {
        AudioManager::PlayerAudioData entry;
        entry.name = sound.name;
        // The sound's own volume is scaled by the table-wide effects volume: 0.5 in a table with
        // sfxVolume 0.8 gives a source at 0.4. The mixer's volume is a separate control.
        entry.audioSource = &MakeSource(playerRoot, sound.name, SoundLibrary::Sound(sound, rate), sfx,
                                        sound.volume * audio.sfxVolume, false);
        manager.playerAudioData.push_back(entry);
    }

    engine::Transform& zombieRoot = world.CreateObject("Zombie Sounds", &root.transform()).transform();
    for (const AudioTable::Sound& sound : audio.zombieSounds) {
        AudioManager::ZombieAudioData entry;
        entry.audioSource = &MakeSource(zombieRoot, sound.name, SoundLibrary::Sound(sound, rate), sfx,
                                        sound.volume * audio.sfxVolume, false);
        entry.interval = sound.interval;
        manager.zombieAudioData.push_back(entry);
    }

    // The sounds of game events: one shared source each.
    engine::Transform& events = world.CreateObject(std::string(EVENT_SOUNDS), &root.transform()).transform();
    // A name the audio table lacks is skipped without an error and gets no source.
    for (std::string_view name : EVENT_SOUND_NAMES)
        if (const AudioTable::Sound* sound = audio.FindSound(name))
            MakeSource(events, sound->name, SoundLibrary::Sound(*sound, rate), sfx,
                       sound->volume * audio.sfxVolume, false);

    // No clip is made on the game's thread: they are made ahead on a thread of their own while the menus load,
    // every clip when heard aloud, else only the effects whose end is not known yet.
    const engine::AudioModule* module = world.GetModule<engine::AudioModule>();
    // A world without an audio module counts as unheard, just like one whose module has no output.
    SoundLibrary::PrepareInBackground(audio, module && module->hasOutput());
}

} // namespace

std::span<const UiBinding> StartupScene::Bindings() { return BINDINGS; }

// Creation order is initialisation order here, so a new manager belongs at the point where its
// start-up must run, not simply at the end.
void StartupScene::Build(engine::Engine& world, const GameTables& tables, const UiContent& ui) {
    BuildLoadingScreen(world, tables.startup, ui);

    GameManager& gameManager = world.CreateObject("Game Manager").AddComponent<GameManager>();
    tables.game.ApplyTo(gameManager);

    BuildAudioManager(world, tables.audio);

    // Before PlayerData, whose start-up reads whether a sign-in was started.
    tables.services.ApplyTo(world.CreateObject("Google Play Manager").AddComponent<GooglePlayManager>());

    world.CreateObject("Player Data").AddComponent<PlayerData>(tables.progress);

    world.CreateObject("Firebase Manager").AddComponent<FirebaseManager>();
    tables.services.ApplyTo(world.CreateObject("Facebook Manager").AddComponent<FacebookManager>());
    tables.services.ApplyTo(world.CreateObject("Ads Manager").AddComponent<AdsManager>());
    ServiceOverlaysBuilder::Build(world, tables.services, ui);
}

} // namespace content
