/*
 * Checks the sound synthesis code against results that can be worked out independently. Oscillator
 * and envelope output written in runs is compared with a twin generator read one sample at a time.
 * The loop tools are fed constant ones, a single click or seeded noise, and must carry whatever
 * passes the end of the buffer round to its start. The limiter is swept over a range of inputs,
 * then mastering is measured on a signal that is far too loud.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/AdsrGenerator.h"
#include "content/sound/LoopBuffer.h"
#include "content/sound/LoopEffects.h"
#include "content/sound/Mastering.h"
#include "content/sound/Noise.h"
#include "content/sound/Oscillator.h"

using namespace content;

namespace {

constexpr int RATE = 44100;

std::vector<float> NoiseLoop(std::size_t n, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> s(n);
    for (float& v : s) v = noise.Next();
    return s;
}

} // namespace

TEST(SoundSynth, OscillatorRunsSoundLikeTheSampleBySampleOscillator) {
    struct Case {
        Wave wave;
        float duty;
        double increment;
    };
    const Case cases[] = {
        {Wave::Saw, 0.5f, 0.003},   {Wave::Saw, 0.5f, 0.21},      {Wave::Square, 0.3f, 0.01},
        {Wave::Square, 0.5f, 0.13}, {Wave::Triangle, 0.5f, 0.02}, {Wave::Sine, 0.5f, 0.0071},
        {Wave::Sine, 0.5f, 0.3},
    };
    for (const Case& c : cases) {
        // Both oscillators get the same arguments and duty, so they start in the same state and
        // any difference comes from producing samples in runs.
        Oscillator reference(c.wave, 7u, 0.25);
        Oscillator fast(c.wave, 7u, 0.25);
        reference.SetDuty(c.duty);
        fast.SetDuty(c.duty);
        // The run lengths go 1, 8, 15, 22, 29, 36, 43, then 43 % 40 + 7 = 10, 17 and so on, so run
        // borders fall at uneven places in the wave. The last run is cut to what is left of the
        // 1000 samples.
        std::vector<float> expected(1000), actual(1000, 0.0f);
        for (float& v : expected) v = reference.Next(c.increment);
        // Runs of every length, as the instruments ask for them.
        for (int at = 0, count = 1; at < 1000; at += count, count = count % 40 + 7)
            fast.Add(actual.data() + at, std::min(count, 1000 - at), c.increment, 1.0f, nullptr);
        float worst = 0.0f;
        for (std::size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::fabs(expected[i] - actual[i]));
        EXPECT_LT(worst, 2e-3f) << static_cast<int>(c.wave) << " at " << c.increment;
    }
}

TEST(SoundSynth, EnvelopeRunsFollowTheEnvelopeLevelByLevel) {
    const Adsr shapes[] = {{0.01f, 0.1f, 0.6f, 0.2f}, {0.0f, 0.3f, 0.0f, 0.05f}, {0.3f, 1.0f, 0.8f, 0.6f}};
    for (const Adsr& shape : shapes) {
        for (int held : {10, 4410, 30000}) {
            AdsrGenerator one(shape, RATE, held);
            AdsrGenerator runs(shape, RATE, held);
            // Apply scales what is already in the buffer, so a buffer of ones comes out holding
            // the envelope's own levels.
            std::vector<float> levels(static_cast<std::size_t>(runs.length()), 1.0f);
            for (int at = 0; at < runs.length(); at += 100)
                runs.Apply(levels.data() + at, std::min(100, runs.length() - at), 1.0f);
            float worst = 0.0f;
            for (float level : levels) worst = std::max(worst, std::fabs(level - one.Next()));
            EXPECT_LT(worst, 1e-4f) << shape.attack << " " << held;
            // The loop above took exactly length() levels from this generator, so this is the
            // first one past the end, and it must be exactly zero.
            EXPECT_EQ(one.Next(), 0.0f);
            // It ends on silence and never rises above full level.
            EXPECT_LT(levels.back(), 1e-3f);
            EXPECT_LE(*std::max_element(levels.begin(), levels.end()), 1.0f);
        }
    }
}

TEST(SoundSynth, ANoteRingingPastTheLoopsEndSoundsAtItsStart) {
    LoopBuffer loop(100);
    // Of the 30 samples, 20 fill positions 80 to 99 and the other 10 wrap to 0 to 9, all at gain
    // 0.5.
    loop.Add(std::vector<float>(30, 1.0f), 80, 0.5f);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(loop.samples()[i], (i >= 80 || i < 10) ? 0.5f : 0.0f) << i;
    // A choked hit stops early, fading over its last samples.
    LoopBuffer choked(100);
    // With a cut at 20 samples and a fade of 10, sample 9 is still at full level, 15 is inside the
    // fade and 20 is silent.
    choked.Add(std::vector<float>(50, 1.0f), 0, 1.0f, 20, 10);
    EXPECT_EQ(choked.samples()[9], 1.0f);
    EXPECT_GT(choked.samples()[15], 0.0f);
    EXPECT_LT(choked.samples()[15], 1.0f);
    EXPECT_EQ(choked.samples()[20], 0.0f);
}

TEST(SoundSynth, TheLimiterBendsOnlyWhatIsLoudAndNeverReachesTheCeiling) {
    // Lies below every output the limiter may give, so the first comparison for a rising curve
    // passes.
    float previous = -1.0f;
    for (float x = -20.0f; x <= 20.0f; x += 0.001f) {
        const float y = Mastering::Limit(x, 0.6f, 0.97f);
        EXPECT_LT(std::fabs(y), 0.97f) << x;
        EXPECT_GE(y, previous - 1e-6f) << x; // flat to rounding at the ceiling
        // Up to the 0.6 threshold the signal must pass bit for bit, hence the exact comparison.
        if (std::fabs(x) <= 0.6f) {
            EXPECT_EQ(y, x);
        }
        previous = y;
    }
    // A signal far too loud comes out at the asked loudness, under the ceiling.
    std::vector<float> loud = NoiseLoop(44100, 3u);
    for (float& v : loud) v *= 4.0f;
    Mastering::Master(loud, -14.0f, 0.6f, 0.97f);
    const Mastering::Loudness l = Mastering::Measure(loud);
    EXPECT_NEAR(l.rmsDb(), -14.0f, 0.1f);
    EXPECT_LE(l.peak, 0.97f);
}

TEST(SoundSynth, LoopEffectsComeRoundTheLoop) {
    // An echo of a click near the end repeats after the start.
    std::vector<float> click(10000, 0.0f);
    click[9990] = 1.0f;
    // The click at 9990 comes back 500 samples later, at 10490 - 10000 = 490, and again at 990
    // with half the strength. The largest value is expected at 490, so the result holds the echoes
    // without the click itself.
    const std::vector<float> wet = LoopEffects::Echo(click, 500, 0.5f, 20000.0f, RATE);
    const auto first = std::max_element(wet.begin(), wet.end());
    EXPECT_NEAR(static_cast<double>(first - wet.begin()), 490.0, 2.0);
    EXPECT_NEAR(wet[990] / *first, 0.5f, 0.05f);

    // A loop swept once, played twice, is a loop twice as long swept twice: the filter comes round settled.
    const std::size_t n = 2 * RATE;
    std::vector<float> once = NoiseLoop(n, 5u);
    std::vector<float> twice(once);
    twice.insert(twice.end(), once.begin(), once.end());
    LoopEffects::Sweep(once, 400.0f, 5000.0f, 1, 0.4f, RATE);
    LoopEffects::Sweep(twice, 400.0f, 5000.0f, 2, 0.4f, RATE);
    float worst = 0.0f;
    for (std::size_t i = 0; i < twice.size(); ++i) worst = std::max(worst, std::fabs(twice[i] - once[i % n]));
    EXPECT_LT(worst, 0.01f);

    // A kick on the loop's last sample ducks its first ones.
    const std::vector<float> gain = LoopEffects::Ducking(10000, {9999}, 0.5f, 2000);
    EXPECT_LT(gain[100], 0.6f);
    EXPECT_GT(gain[1500], gain[100]);
    EXPECT_EQ(gain[5000], 1.0f);
}
