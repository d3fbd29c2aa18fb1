#include "content/SoundLibrary.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "content/sound/EffectSynth.h"
#include "content/sound/SongRenderer.h"
#include "content/sound/SoundCache.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

// Makes deferred clips' samples on one thread, in the order asked.
class Preparer {
  public:
    ~Preparer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Add(const engine::AudioClip* clip) {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(clip);
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

  private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            const engine::AudioClip* clip = queue_.front();
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            clip->Prepare();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
        busy_ = false;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<const engine::AudioClip*> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    std::filesystem::path folder;
    // Last, so that it stops before the clips it works on go.
    Preparer preparer;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

template <class Make> const engine::AudioClip& Cached(const std::string& key, Make&& make) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.clips.find(key);
    if (it == cache.clips.end()) it = cache.clips.emplace(key, make()).first;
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
    return Cached(std::to_string(sampleRate) + sound.key, [&] {
        // A sound's length is only known once made (its quiet tail is cut), so asking for it makes it.
        engine::AudioClip::Maker make = [sound, sampleRate] {
            return LoadOrRender(CacheKey(sound, sampleRate), [&] { return RenderSound(sound, sampleRate); });
        };
        return std::make_unique<engine::AudioClip>(sound.name, std::move(make), 1, sampleRate);
    });
}

const engine::AudioClip& SoundLibrary::Tune(const AudioTable::Tune& tune, int sampleRate) {
    return Cached(std::to_string(sampleRate) + tune.key, [&] {
        const auto frames = static_cast<int>(SongRenderer::LoopSamples(tune, sampleRate));
        engine::AudioClip::Maker make = [tune, sampleRate] {
            return LoadOrRender(CacheKey(tune, sampleRate), [&] { return RenderTune(tune, sampleRate); });
        };
        return std::make_unique<engine::AudioClip>(tune.name, std::move(make), 1, sampleRate, frames);
    });
}

void SoundLibrary::PrepareInBackground(const AudioTable& audio) {
    const int rate = audio.sampleRate;
    std::vector<const engine::AudioClip*> clips;
    if (audio.hasMenuMusic) clips.push_back(&Tune(audio.menuMusic, rate));
    for (const auto* sounds : {&audio.playerSounds, &audio.zombieSounds, &audio.moreSounds})
        for (const AudioTable::Sound& sound : *sounds) clips.push_back(&Sound(sound, rate));
    for (const AudioTable::Tune* tune : audio.Tunes()) clips.push_back(&Tune(*tune, rate));
    Preparer& preparer = TheCache().preparer;
    for (const engine::AudioClip* clip : clips)
        if (!clip->prepared()) preparer.Add(clip);
}

void SoundLibrary::PrepareSounds(const AudioTable& audio) {
    for (const auto* sounds : {&audio.playerSounds, &audio.zombieSounds, &audio.moreSounds})
        for (const AudioTable::Sound& sound : *sounds) Sound(sound, audio.sampleRate).Prepare();
}

void SoundLibrary::WaitForBackground() { TheCache().preparer.Wait(); }

} // namespace content
