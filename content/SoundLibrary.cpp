#include "content/SoundLibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/sound/ClipPreparer.h"
#include "content/sound/EffectSynth.h"
#include "content/sound/SongRenderer.h"
#include "content/sound/SoundCache.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    std::filesystem::path folder;
    // Last, so that it stops before the clips it works on go.
    ClipPreparer preparer;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// make is given the cache folder in effect.
template <class Make> const engine::AudioClip& Cached(const std::string& key, Make&& make) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.clips.find(key);
    if (it == cache.clips.end()) it = cache.clips.emplace(key, make(cache.folder)).first;
    return *it->second;
}

// Samples from the cache folder when they are there and sound, else made by render and stored.
template <class Render> std::vector<float> LoadOrRender(std::uint64_t key, Render&& render) {
    const std::filesystem::path folder = SoundLibrary::CacheFolder();
    if (folder.empty()) return render();
    if (std::optional<std::vector<float>> stored = SoundCache::Load(folder, key)) return std::move(*stored);
    std::vector<float> samples = render();
    SoundCache::Store(folder, key, samples);
    return samples;
}

} // namespace

float SoundLibrary::TuneLength(const AudioTable::Tune& tune, int sampleRate) {
    return static_cast<float>(SongRenderer::LoopSamples(tune, sampleRate)) / static_cast<float>(sampleRate);
}

std::vector<float> SoundLibrary::RenderSound(const AudioTable::Sound& sound, int sampleRate) {
    return EffectSynth::Render(sound, sampleRate);
}

std::vector<float> SoundLibrary::RenderTune(const AudioTable::Tune& tune, int sampleRate) {
    return SongRenderer(tune, sampleRate).Render();
}

void SoundLibrary::SetCacheFolder(std::filesystem::path folder) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.folder = std::move(folder);
}

std::filesystem::path SoundLibrary::CacheFolder() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return cache.folder;
}

std::uint64_t SoundLibrary::CacheKey(const AudioTable::Sound& sound, int sampleRate, int generatorVersion) {
    return SoundCache::Key("sound", sound.key, sampleRate, generatorVersion);
}

std::uint64_t SoundLibrary::CacheKey(const AudioTable::Tune& tune, int sampleRate, int generatorVersion) {
    return SoundCache::Key("tune", tune.key, sampleRate, generatorVersion);
}

const engine::AudioClip& SoundLibrary::Sound(const AudioTable::Sound& sound, int sampleRate) {
    return Cached(std::to_string(sampleRate) + sound.key, [&](const std::filesystem::path& folder) {
        // A sound's length is only known once made (its quiet tail is cut), so asking for it makes it; the samples
        // kept from an earlier run tell it without being read.
        const std::uint64_t key = CacheKey(sound, sampleRate);
        int frames = -1;
        if (!folder.empty())
            if (const std::optional<std::uint64_t> stored = SoundCache::StoredLength(folder, key))
                frames = static_cast<int>(*stored);
        engine::AudioClip::Maker make = [sound, sampleRate, key] {
            return LoadOrRender(key, [&] { return RenderSound(sound, sampleRate); });
        };
        return std::make_unique<engine::AudioClip>(sound.name, std::move(make), 1, sampleRate, frames);
    });
}

const engine::AudioClip& SoundLibrary::Tune(const AudioTable::Tune& tune, int sampleRate) {
    return Cached(std::to_string(sampleRate) + tune.key, [&](const std::filesystem::path&) {
        const auto frames = static_cast<int>(SongRenderer::LoopSamples(tune, sampleRate));
        engine::AudioClip::Maker make = [tune, sampleRate] {
            return LoadOrRender(CacheKey(tune, sampleRate), [&] { return RenderTune(tune, sampleRate); });
        };
        return std::make_unique<engine::AudioClip>(tune.name, std::move(make), 1, sampleRate, frames);
    });
}

void SoundLibrary::PrepareInBackground(const AudioTable& audio, bool heard) {
    const int rate = audio.sampleRate;
    std::vector<const engine::AudioClip*> clips;
    // Heard aloud, the menu's music plays first, on the menu's first frame; the effects before any fight.
    if (heard && audio.hasMenuMusic) clips.push_back(&Tune(audio.menuMusic, rate));
    for (const auto* sounds : {&audio.playerSounds, &audio.zombieSounds, &audio.moreSounds})
        for (const AudioTable::Sound& sound : *sounds) {
            const engine::AudioClip& clip = Sound(sound, rate);
            // Unheard, only an effect's end is needed, and the cache may already have told it.
            if (heard || !clip.lengthKnown()) clips.push_back(&clip);
        }
    if (heard)
        for (const AudioTable::Tune* tune : audio.Tunes()) clips.push_back(&Tune(*tune, rate));
    ClipPreparer& preparer = TheCache().preparer;
    for (const engine::AudioClip* clip : clips) preparer.Add(*clip);
}

void SoundLibrary::WaitForBackground() { TheCache().preparer.Wait(); }

} // namespace content
