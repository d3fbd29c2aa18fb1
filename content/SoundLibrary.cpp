/*
 * Turns audio-table entries into clips that are synthesised on first request and cached for the
 * rest of the process. Sound and Tune build a key from the sample rate and the table key, and
 * Cached returns the stored clip or renders one through RenderSound or RenderTune.
 */
#include "content/SoundLibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/sound/EffectSynth.h"
#include "content/sound/SongRenderer.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

struct Cache {
    std::mutex mutex;
    // Sounds and tunes share this map, so a table key must be unique across both kinds.
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The lock is held while make runs, so two threads asking for one clip cannot render it twice;
// make must not call Cached itself, since the mutex is not recursive.
template <class Make> const engine::AudioClip& Cached(const std::string& key, Make&& make) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.clips.find(key);
    if (it == cache.clips.end()) it = cache.clips.emplace(key, make()).first;
    return *it->second;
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

const engine::AudioClip& SoundLibrary::Sound(const AudioTable::Sound& sound, int sampleRate) {
    return Cached(std::to_string(sampleRate) + sound.key, [&] {
        return std::make_unique<engine::AudioClip>(sound.name, RenderSound(sound, sampleRate), 1, sampleRate);
    });
}

const engine::AudioClip& SoundLibrary::Tune(const AudioTable::Tune& tune, int sampleRate) {
    return Cached(std::to_string(sampleRate) + tune.key, [&] {
        return std::make_unique<engine::AudioClip>(tune.name, RenderTune(tune, sampleRate), 1, sampleRate);
    });
}

} // namespace content
