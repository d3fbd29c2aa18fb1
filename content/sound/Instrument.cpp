/*
 * Renders notes by mixing oscillators, then passing the sum through a low-pass, saturation and a
 * loudness envelope. Note looks each request up in a cache and calls Render on a miss; Render
 * builds its oscillators, filter and envelope afresh, so one note leaves nothing behind for the
 * next. Control values are set at the start of each block, and the signal then runs through that
 * block in order.
 */
#include "content/sound/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/AdsrGenerator.h"
#include "content/sound/Noise.h"
#include "content/sound/Oscillator.h"
#include "content/sound/Shaper.h"
#include "content/sound/SineTable.h"
#include "content/sound/SvFilter.h"

namespace content {
namespace {

// Envelopes, filter cutoffs and vibrato move slowly; computing them once per block keeps notes cheap.
constexpr int CONTROL_BLOCK = 32;

struct Running {
    Oscillator osc;
    double increment;
    float level;
    bool modulated;
};

} // namespace

// A rate of zero or less becomes 44100 and a zero seed becomes 1. An empty voice list gets one
// default voice, so a note has at least one oscillator.
Instrument::Instrument(InstrumentPatch patch, int sampleRate, std::uint32_t seed)
    : patch_(std::move(patch)), sampleRate_(sampleRate > 0 ? sampleRate : 44100), seed_(seed ? seed : 1u) {
    if (patch_.voices.empty()) patch_.voices.push_back({});
}

// The returned reference stays valid while later notes are added, because a std::map does not move
// its elements.
const std::vector<float>& Instrument::Note(int midi, int heldSamples) {
    const auto key = std::make_pair(midi, heldSamples);
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, Render(midi, heldSamples)).first;
    return it->second;
}

std::vector<float> Instrument::Render(int midi, int heldSamples) const {
    AdsrGenerator envelope(patch_.amp, sampleRate_, heldSamples);
    const int length = envelope.length();
    std::vector<float> out(static_cast<std::size_t>(length), 0.0f);
    const double rate = sampleRate_;
    const double pitch = 440.0 * std::pow(2.0, (midi - 69) / 12.0);

    // Free-running analogue oscillators never start in step; a seeded start phase per note keeps unison
    // voices from a hollow, phase-locked attack while staying the same on every start-up.
    Noise phases(seed_ ^ (static_cast<std::uint32_t>(midi) * 2654435761u));
    std::vector<Running> voices;
    voices.reserve(patch_.voices.size());
    // Neither seed depends on heldSamples, so a pitch held for different lengths starts with the
    // same phases.
    std::uint32_t voiceSeed = seed_ * 747796405u + static_cast<std::uint32_t>(midi);
    for (const InstrumentPatch::Voice& v : patch_.voices) {
        const bool sine = v.wave == Wave::Sine;
        const double start = sine ? 0.0 : 0.5 * (phases.Next() + 1.0);
        // The increment is in cycles per sample: 440 Hz at 44100 gives about 0.00998, and an
        // octave of 1 doubles it.
        Running r{Oscillator(v.wave, voiceSeed += 0x9E3779B9u, start),
                  pitch * std::pow(2.0, v.octave + v.detune / 1200.0) / rate, v.level, sine};
        r.osc.SetDuty(v.duty);
        voices.push_back(r);
    }

    const bool filtered = patch_.cutoff > 0.0f;
    SvFilter lowPass(FilterMode::LowPass);
    // The factor is 1 at middle C (261.63 Hz); with keyTrack 0.5, a note one octave higher raises
    // the cutoff about 1.41 times.
    const double track = std::pow(pitch / 261.63, static_cast<double>(patch_.keyTrack));
    const bool fm = patch_.fmRatio > 0.0f && patch_.fmIndex > 0.0f;
    Oscillator modulator(Wave::Sine);
    const double modIncrement = pitch * patch_.fmRatio / rate;
    const bool vibrato = patch_.vibratoDepth > 0.0f;

    float block[CONTROL_BLOCK];
    float offsets[CONTROL_BLOCK];
    for (int start = 0; start < length; start += CONTROL_BLOCK) {
        const int count = std::min(CONTROL_BLOCK, length - start);
        const double t = start / rate;
        if (filtered) {
            // With filterEnv 2 the cutoff starts four times higher; after filterDecay seconds
            // about 0.74 octaves remain, or 1.67 times.
            const double open = patch_.filterEnv > 0.0f
                                    ? std::exp2(patch_.filterEnv * std::exp(-t / std::max(patch_.filterDecay, 0.001f)))
                                    : 1.0;
            lowPass.Set(static_cast<float>(patch_.cutoff * track * open), patch_.resonance, sampleRate_);
        }
        double bend = 1.0;
        if (vibrato && t > patch_.vibratoDelay) {
            const double fadeIn = std::min(1.0, (t - patch_.vibratoDelay) / 0.2);
            bend = std::exp2(patch_.vibratoDepth * fadeIn * SineTable::At(patch_.vibratoRate * t) / 1200.0);
        }
        if (fm) {
            // Dividing by 2π turns radians into cycles, the unit Oscillator takes for phase
            // offsets.
            const float index = static_cast<float>(patch_.fmIndex * std::exp(-t / std::max(patch_.fmDecay, 0.001f)) /
                                                   (2.0 * std::numbers::pi));
            std::fill(offsets, offsets + count, 0.0f);
            modulator.Add(offsets, count, modIncrement, index, nullptr);
        }
        // Oscillator::Add sums into its target, so the block must be cleared first.
        std::fill(block, block + count, 0.0f);
        for (Running& r : voices)
            r.osc.Add(block, count, r.increment * bend, r.level, r.modulated && fm ? offsets : nullptr);
        if (filtered) lowPass.Run<FilterMode::LowPass>(block, count);
        // Saturating before the envelope keeps the amount of distortion from fading with the note.
        if (patch_.drive > 0.0f)
            for (int k = 0; k < count; ++k) block[k] = Shaper::Drive(block[k], patch_.drive);
        envelope.Apply(block, count, patch_.volume);
        std::copy(block, block + count, out.data() + start);
    }
    return out;
}

} // namespace content
