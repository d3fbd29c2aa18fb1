#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/AudioTable.h"
#include "content/SoundLibrary.h"
#include "content/sound/SoundCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "tests/support/TestWorld.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

const AudioTable& Table() {
    static const AudioTable table = AudioTable::FromFile(engine::Paths::GameDataDir() / "audio.json");
    return table;
}

// Clips are made once per process and per sample rate: every case takes a rate of its own, so each starts
// with no clip made. Rates are far below the game's so the tunes are quick to make.
int FreshRate() {
    static int next = 8000;
    return next++;
}

// A game's data folder whose sound cache the library uses while the fixture lives.
class SoundCacheTest : public voltrun::WorldTest {
  protected:
    fs::path folder = tw.dataDir() / "Sound Cache";
    SoundCacheTest() { SoundLibrary::SetCacheFolder(folder); }
    ~SoundCacheTest() override { SoundLibrary::SetCacheFolder({}); }

    const AudioTable::Sound& Jump() { return Table().playerSounds[7]; }
};

void Write(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(SoundCacheTest, CachedSoundsAreTheSynthesisedOnesAndAreLoadedFromTheCache) {
    const int rate = FreshRate();
    const std::vector<float> synthesised = SoundLibrary::RenderSound(Jump(), rate);
    EXPECT_EQ(SoundLibrary::Sound(Jump(), rate).samples(), synthesised);
    const std::uint64_t key = SoundLibrary::CacheKey(Jump(), rate);
    EXPECT_TRUE(fs::exists(SoundCache::FileOf(folder, key)));
    EXPECT_EQ(SoundCache::Load(folder, key), synthesised);

    const AudioTable::Tune& menu = Table().menuMusic;
    const int tuneRate = FreshRate();
    const engine::AudioClip& tune = SoundLibrary::Tune(menu, tuneRate);
    EXPECT_FALSE(tune.prepared());
    const std::vector<float> loop = SoundLibrary::RenderTune(menu, tuneRate);
    EXPECT_EQ(tune.samples(), loop);
    EXPECT_EQ(SoundCache::Load(folder, SoundLibrary::CacheKey(menu, tuneRate)), loop);

    // A later start takes what the cache holds instead of synthesising: stored samples of its own show it.
    const int laterRate = FreshRate();
    const std::vector<float> stored(1234, 0.125f);
    ASSERT_TRUE(SoundCache::Store(folder, SoundLibrary::CacheKey(Jump(), laterRate), stored));
    EXPECT_EQ(SoundLibrary::Sound(Jump(), laterRate).samples(), stored);
}

TEST_F(SoundCacheTest, ADamagedOrForeignCacheFileIsMadeAgainNeverUsed) {
    using Bytes = std::vector<char>;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        // Whether the header and the size still agree, so that the length is read from the file.
        bool lengthRead;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, false},
        {"header cut short", [](Bytes& b) { b.resize(20); }, false},
        {"samples cut short", [](Bytes& b) { b.resize(b.size() - 4); }, false},
        {"one sample changed", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }, true},
        {"a byte more", [](Bytes& b) { b.push_back(0); }, false},
        {"another file's magic", [](Bytes& b) { b[0] = 'X'; }, false},
        {"the key of another clip", [](Bytes& b) { b[8] ^= 0x01; }, false},
        {"a huge sample count", [](Bytes& b) { b[16 + 7] = 0x7F; }, false},
        {"a sample count one less", [](Bytes& b) { b[16] = static_cast<char>(b[16] - 1); }, false},
    };
    for (const Case& c : cases) {
        const int rate = FreshRate();
        const std::uint64_t key = SoundLibrary::CacheKey(Jump(), rate);
        const std::vector<float> synthesised = SoundLibrary::RenderSound(Jump(), rate);
        ASSERT_TRUE(SoundCache::Store(folder, key, synthesised));
        const fs::path file = SoundCache::FileOf(folder, key);
        Bytes bytes = Read(file);
        c.damage(bytes);
        Write(file, bytes);
        EXPECT_FALSE(SoundCache::Load(folder, key).has_value()) << c.name;
        EXPECT_EQ(SoundCache::StoredLength(folder, key).has_value(), c.lengthRead) << c.name;

        EXPECT_EQ(SoundLibrary::Sound(Jump(), rate).samples(), synthesised) << c.name;
        // Stored again, sound.
        EXPECT_EQ(SoundCache::Load(folder, key), synthesised) << c.name;
    }
}

// Without a sound device only an effect's length is needed: a kept one tells it without its samples being read.
TEST_F(SoundCacheTest, AKeptEffectsLengthIsKnownWithoutItsSamplesBeingRead) {
    const int rate = FreshRate();
    const std::vector<float> stored(1234, 0.125f);
    ASSERT_TRUE(SoundCache::Store(folder, SoundLibrary::CacheKey(Jump(), rate), stored));
    const engine::AudioClip& clip = SoundLibrary::Sound(Jump(), rate);
    EXPECT_TRUE(clip.lengthKnown());
    EXPECT_EQ(clip.frames(), 1234);
    EXPECT_FALSE(clip.prepared());
    EXPECT_EQ(clip.samples(), stored);
}

TEST_F(SoundCacheTest, ACacheThatCannotBeWrittenStillGivesTheSound) {
    // The cache folder's place is taken by a file: nothing can be stored, the sound is made all the same.
    fs::create_directories(folder.parent_path());
    Write(folder, {'x'});
    const int rate = FreshRate();
    EXPECT_EQ(SoundLibrary::Sound(Jump(), rate).samples(), SoundLibrary::RenderSound(Jump(), rate));
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

TEST(SoundCacheKey, ChangesWithEverythingTheSamplesDependOn) {
    const AudioTable::Sound& jump = Table().playerSounds[7];
    const AudioTable::Tune& menu = Table().menuMusic;
    const std::uint64_t key = SoundLibrary::CacheKey(jump, 44100);
    EXPECT_EQ(SoundLibrary::CacheKey(jump, 44100, SoundLibrary::GENERATOR_VERSION), key);
    EXPECT_NE(SoundLibrary::CacheKey(jump, 44100, SoundLibrary::GENERATOR_VERSION + 1), key);
    EXPECT_NE(SoundLibrary::CacheKey(jump, 48000), key);
    EXPECT_NE(SoundLibrary::CacheKey(Table().playerSounds[6], 44100), key);
    AudioTable::Sound changed = jump;
    changed.key += " ";
    EXPECT_NE(SoundLibrary::CacheKey(changed, 44100), key);
    EXPECT_NE(SoundLibrary::CacheKey(menu, 44100), SoundLibrary::CacheKey(menu, 44100, 0));

    // Samples kept under one version are not found under the next.
    const fs::path folder = fs::temp_directory_path() / ("voltrun-sound-key-" + std::to_string(::getpid()));
    ASSERT_TRUE(SoundCache::Store(folder, key, {0.5f, 0.25f}));
    EXPECT_TRUE(SoundCache::Load(folder, key).has_value());
    EXPECT_FALSE(
        SoundCache::Load(folder, SoundLibrary::CacheKey(jump, 44100, SoundLibrary::GENERATOR_VERSION + 1)).has_value());
    fs::remove_all(folder);
}
