/*
 * Renders the shipped effects and tunes and judges the samples by measurement. RenderSound and
 * RenderTune give plain samples, which are checked for level, length, quiet ends, differences
 * between sounds and a seamless loop; Sound and Tune give the shared clips, checked by address.
 * The audio table is loaded once for the whole run, and the helpers hand out pointers into it.
 * Clips outlive a test, so no test can count on being the first to ask for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/AudioTable.h"
#include "content/SoundLibrary.h"
#include "content/sound/Mastering.h"
#include "content/sound/SvFilter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"

using namespace content;

namespace {

const AudioTable& GameAudioTable() {
    static const AudioTable table = AudioTable::FromFile(engine::Paths::GameDataDir() / "audio.json");
    return table;
}

int Rate() { return GameAudioTable().sampleRate; }

// std::isfinite is overloaded and cannot be handed to all_of by its bare name; this picks the
// float form.
bool Finite(float v) { return std::isfinite(v); }

// How a sound is heard in outline: its energy in eight octave bands (shares of the whole), its loudness
// over eight equal slices of its length (against its loudest slice), and its length.
struct Signature {
    std::array<float, 8> bands{};
    std::array<float, 8> envelope{};
    float seconds = 0.0f;
};

// Needs samples that are not all silent: the bands are divided by their total and the slices by
// the loudest one.
Signature SignatureOf(const std::vector<float>& s) {
    Signature sig;
    float total = 0.0f;
    for (std::size_t b = 0; b < sig.bands.size(); ++b) {
        // A new filter for each band, so that nothing still ringing from the last band leaks into
        // this one.
        SvFilter band(FilterMode::BandPass);
        // The centres double from band to band: 100 Hz for b = 0, 200 for 1, up to 12800 for 7.
        band.Set(100.0f * std::exp2(static_cast<float>(b)), 0.3f, Rate());
        // Summed in double, as a float total would drop small squares once it has grown large.
        double energy = 0.0;
        for (float v : s) {
            const float y = band.Process(v);
            energy += static_cast<double>(y) * y;
        }
        sig.bands[b] = static_cast<float>(energy);
        total += sig.bands[b];
    }
    for (float& b : sig.bands) b /= total;
    // Rounded down, so up to seven samples at the end go unmeasured: 1003 samples give slices of
    // 125 and leave 3. Below eight samples the slice is 1 and the later ranges are empty instead
    // of running past the end.
    const std::size_t slice = std::max<std::size_t>(1, s.size() / sig.envelope.size());
    float loudest = 0.0f;
    for (std::size_t k = 0; k < sig.envelope.size(); ++k) {
        const std::size_t from = std::min(s.size(), k * slice);
        const std::size_t to = std::min(s.size(), from + slice);
        sig.envelope[k] = Mastering::Measure(std::vector<float>(s.begin() + static_cast<long>(from),
                                                                s.begin() + static_cast<long>(to)))
                              .rms;
        loudest = std::max(loudest, sig.envelope[k]);
    }
    for (float& e : sig.envelope) e /= loudest;
    sig.seconds = static_cast<float>(s.size()) / static_cast<float>(Rate());
    return sig;
}

// 0 for two sounds alike in colour, shape and length; each term reaches about 1 for sounds wholly apart.
float Distance(const Signature& a, const Signature& b) {
    float colour = 0.0f, shape = 0.0f;
    for (std::size_t i = 0; i < a.bands.size(); ++i) colour += std::fabs(a.bands[i] - b.bands[i]);
    for (std::size_t i = 0; i < a.envelope.size(); ++i) shape += std::fabs(a.envelope[i] - b.envelope[i]);
    // The slice differences are averaged, the band differences summed, and the length counts
    // double: two sounds alike but for 0.15 s are 0.3 apart, right at the limit the test sets.
    return colour + shape / static_cast<float>(a.envelope.size()) + 2.0f * std::fabs(a.seconds - b.seconds);
}

std::vector<const AudioTable::Sound*> AllSounds() {
    std::vector<const AudioTable::Sound*> sounds;
    for (const auto* table :
         {&GameAudioTable().playerSounds, &GameAudioTable().zombieSounds, &GameAudioTable().moreSounds})
        for (const AudioTable::Sound& s : *table) sounds.push_back(&s);
    return sounds;
}

// The same tune written out twice: what a listener hears when the loop comes round once.
AudioTable::Tune TwiceOver(const AudioTable::Tune& tune) {
    AudioTable::Tune twice = tune;
    // Chords and melody have to double together, as the table wants eight melody steps per chord.
    twice.chords.insert(twice.chords.end(), tune.chords.begin(), tune.chords.end());
    twice.sections += tune.sections;
    twice.melody.insert(twice.melody.end(), tune.melody.begin(), tune.melody.end());
    return twice;
}

} // namespace

TEST(SoundLibrary, EverySoundIsAudibleCleanAndItsOwn) {
    const std::vector<const AudioTable::Sound*> sounds = AllSounds();
    std::vector<Signature> signatures;
    for (const AudioTable::Sound* s : sounds) {
        const std::vector<float> samples = SoundLibrary::RenderSound(*s, Rate());
        // Stops here on an empty sound, since front(), back() and SignatureOf need samples.
        ASSERT_FALSE(samples.empty()) << s->name;
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), Finite)) << s->name;
        const Mastering::Loudness l = Mastering::Measure(samples);
        EXPECT_NEAR(l.peak, 0.9f, 1e-3f) << s->name;
        EXPECT_GT(l.rmsDb(), -30.0f) << s->name;
        const float seconds = static_cast<float>(samples.size()) / static_cast<float>(Rate());
        EXPECT_GT(seconds, 0.05f) << s->name;
        EXPECT_LT(seconds, 2.0f) << s->name;
        // Starting and stopping on zero: no click at either end.
        EXPECT_LT(std::fabs(samples.front()), 0.05f) << s->name;
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << s->name;
        signatures.push_back(SignatureOf(samples));
    }
    // signatures follows the order of sounds, so one index serves both. With j below i each pair
    // is compared once and no sound with itself.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(signatures[i], signatures[j]), 0.3f) << sounds[i]->name << " ~ " << sounds[j]->name;
}

TEST(SoundLibrary, EveryLevelAndTheMenuHaveTheirOwnTune) {
    ASSERT_TRUE(GameAudioTable().hasMenuMusic);
    const std::vector<const AudioTable::Tune*> tunes = GameAudioTable().Tunes();
    EXPECT_EQ(tunes.size(), 11u); // the menu, six classic levels, four survival levels
    for (std::size_t i = 0; i < tunes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const AudioTable::Tune& a = *tunes[i];
            const AudioTable::Tune& b = *tunes[j];
            EXPECT_NE(a.bpm, b.bpm) << a.name << " ~ " << b.name;
            // Two tunes may share a root or a scale, but not both.
            EXPECT_FALSE(a.root == b.root && a.scale == b.scale) << a.name << " ~ " << b.name;
            EXPECT_NE(a.chords, b.chords) << a.name << " ~ " << b.name;
        }
    // The menu is the calm one.
    for (const AudioTable::Tune* t : tunes) {
        // Recognised by address, as Tunes() points into the same table; compared with itself the
        // menu would fail.
        if (t != &GameAudioTable().menuMusic) {
            EXPECT_GT(t->bpm, GameAudioTable().menuMusic.bpm) << t->name;
        }
    }
}

TEST(SoundLibrary, EveryLoopIsMasteredAndComesRoundWithoutASeam) {
    std::vector<float> loudness;
    for (const AudioTable::Tune* tune : GameAudioTable().Tunes()) {
        const std::vector<float> once = SoundLibrary::RenderTune(*tune, Rate());
        EXPECT_NEAR(static_cast<double>(once.size()), SoundLibrary::TuneLength(*tune, Rate()) * Rate(), 0.5)
            << tune->name;
        // The tempo is kept to well within a beat per minute.
        const double seconds = static_cast<double>(tune->chords.size()) * 4.0 * 60.0 / tune->bpm;
        // Four beats to a chord: one chord at 120 bpm lasts 2 s. The 0.2 % allowed is about a
        // quarter of a beat per minute at that tempo.
        EXPECT_NEAR(static_cast<double>(once.size()) / Rate(), seconds, seconds * 0.002) << tune->name;
        EXPECT_TRUE(std::all_of(once.begin(), once.end(), Finite)) << tune->name;
        const Mastering::Loudness l = Mastering::Measure(once);
        EXPECT_NEAR(l.rmsDb(), tune->loudness, 0.5f) << tune->name;
        EXPECT_LE(l.peak, 0.97f + 1e-6f) << tune->name;
        loudness.push_back(l.rmsDb());
        // Every bar sounds: no silent stretch in the loop.
        const std::size_t bar = once.size() / tune->chords.size();
        for (std::size_t b = 0; b < tune->chords.size(); ++b) {
            const std::vector<float> part(once.begin() + static_cast<long>(b * bar),
                                          once.begin() + static_cast<long>((b + 1) * bar));
            EXPECT_GT(Mastering::Measure(part).rmsDb(), -40.0f) << tune->name << " bar " << b;
        }
        // The loop played twice is the tune written out twice: what rings over the end sounds at the start.
        const std::vector<float> twice = SoundLibrary::RenderTune(TwiceOver(*tune), Rate());
        ASSERT_EQ(twice.size(), 2 * once.size()) << tune->name;
        // The modulo below compares both rounds with the single loop. A tail cut off at the loop's
        // end would show in the second round, where the first one still rings.
        float worst = 0.0f;
        for (std::size_t i = 0; i < twice.size(); ++i)
            worst = std::max(worst, std::fabs(twice[i] - once[i % once.size()]));
        EXPECT_LT(worst, 2e-3f) << tune->name;
    }
    // Holds the tunes to one another, not just to their own targets: a new tune's loudness has to
    // stay within 2 dB of the others.
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 2.0f);
}

TEST(SoundLibrary, SynthesisIsTheSameEveryTime) {
    const AudioTable::Sound& death = GameAudioTable().zombieSounds.back();
    // Exact equality, not nearness: the sound cache's tests also compare kept samples with newly
    // made ones this way.
    EXPECT_EQ(SoundLibrary::RenderSound(death, Rate()), SoundLibrary::RenderSound(death, Rate()));
    const AudioTable::Tune& tune = GameAudioTable().music[0].survival;
    EXPECT_EQ(SoundLibrary::RenderTune(tune, Rate()), SoundLibrary::RenderTune(tune, Rate()));
}

TEST(SoundLibrary, ClipsAreMadeOnceAndShared) {
    const AudioTable::Sound& jump = GameAudioTable().playerSounds[7];
    const engine::AudioClip& first = SoundLibrary::Sound(jump, Rate());
    const engine::AudioClip& second = SoundLibrary::Sound(jump, Rate());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.name(), "Jump");
    EXPECT_EQ(first.frequency(), Rate());
    const AudioTable::Tune& menu = GameAudioTable().menuMusic;
    // The rate is part of what picks a clip: the same tune at another rate is a clip of its own.
    EXPECT_EQ(&SoundLibrary::Tune(menu, 22050), &SoundLibrary::Tune(menu, 22050));
    EXPECT_NE(&SoundLibrary::Tune(menu, 22050), &SoundLibrary::Tune(menu, 11025));
    EXPECT_NEAR(SoundLibrary::Tune(menu, 11025).length(), SoundLibrary::TuneLength(menu, 11025), 1e-3f);
}
