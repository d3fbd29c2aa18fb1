/*
 * Synthesises mono float buffers: an oscillator driven by a running phase and shaped by the
 * envelope gives one note, and notes are summed into longer buffers at time offsets. The filters,
 * echo and level functions then rewrite a buffer in place, and MakeClip hands the finished samples
 * to a clip. Seconds and hertz are turned into samples through sampleRate_. Only the noise state
 * changes from call to call, so the order in which noise notes are rendered decides the samples
 * each one gets.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr double TWO_PI = 6.283185307179586;
}

// A seed of 0 becomes 1, because xorshift started from 0 yields nothing but 0.
Synth::Synth(int sampleRate, std::uint32_t seed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), noiseState_(seed ? seed : 1u) {}

int Synth::SamplesFor(float seconds) const {
    // Rounds to the nearest sample: 0.2 s at 44100 Hz is 8820 samples. Zero and negative times
    // give 0, so the casts to std::size_t elsewhere get no negative count from them.
    return seconds > 0.0f ? static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate_)) : 0;
}

float Synth::NextNoise() {
    // xorshift32: deterministic, so a seed always makes the same sounds.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Dividing by 2^31 brings the 32-bit state into 0 to 2, and taking 1 away centres it on zero
    // as -1 to 1.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

std::vector<float> Synth::Render(const Tone& tone) {
    const float duration = std::max(tone.duration, 0.0f);
    const int n = SamplesFor(duration + std::max(tone.envelope.release, 0.0f));
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    // The floor of 1 Hz keeps the ratio f1 / f0 finite and positive for the power below.
    const double f0 = std::max(tone.frequency, 1.0f);
    const double f1 = std::max(tone.endFrequency, 1.0f);
    const double duty = std::clamp(static_cast<double>(tone.duty), 0.01, 0.99);
    double phase = 0.0; // in cycles
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        // Exponential slide: equal pitch steps per unit of time, as the ear hears a sweep.
        const double k = duration > 0.0f ? std::min(t / duration, 1.0) : 1.0;
        // From 220 to 880 Hz the halfway point is 220 × 4^0.5 = 440 Hz, one octave up. During the
        // release k stays at 1, so the note rings out at its end pitch.
        double f = f0 * std::pow(f1 / f0, k);
        if (tone.vibratoDepth > 0.0f) f *= 1.0 + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoRate * t);
        float s = 0.0f;
        switch (tone.waveform) {
        case Waveform::Sine:
            s = static_cast<float>(std::sin(TWO_PI * phase));
            break;
        case Waveform::Square:
            s = phase < duty ? 1.0f : -1.0f;
            break;
        case Waveform::Saw:
            s = static_cast<float>(2.0 * phase - 1.0);
            break;
        case Waveform::Triangle:
            s = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
            break;
        case Waveform::Noise:
            s = NextNoise();
            break;
        }
        out[static_cast<std::size_t>(i)] = s * tone.volume * tone.envelope.LevelAt(static_cast<float>(t), duration);
        // Summing the phase step by step keeps the wave continuous while f changes; the next line
        // wraps it to [0, 1), the range the square, saw and triangle formulas expect.
        phase += f / sampleRate_;
        phase -= std::floor(phase);
    }
    return out;
}

void Synth::MixInto(std::vector<float>& dst, const std::vector<float>& src, float offsetSeconds, float gain) const {
    const std::size_t offset = static_cast<std::size_t>(SamplesFor(offsetSeconds));
    // Only ever grows dst; the gap before a late note is filled with zeros. A negative offset
    // counts as 0.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void Synth::AddNote(std::vector<float>& dst, const Tone& tone, float offsetSeconds) {
    MixInto(dst, Render(tone), offsetSeconds);
}

std::vector<float> Synth::Silence(float seconds) const {
    return std::vector<float>(static_cast<std::size_t>(SamplesFor(seconds)), 0.0f);
}

void Synth::LowPass(std::vector<float>& buffer, float cutoffHz) const {
    if (cutoffHz <= 0.0f) return;
    const double rc = 1.0 / (TWO_PI * cutoffHz);
    const double dt = 1.0 / sampleRate_;
    // The share of the gap to the input closed per sample: 1000 Hz at 44100 Hz gives about 0.125,
    // and a lower cutoff gives less.
    const float a = static_cast<float>(dt / (rc + dt));
    float y = 0.0f;
    for (float& x : buffer) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::HighPass(std::vector<float>& buffer, float cutoffHz) const {
    if (cutoffHz <= 0.0f) return;
    const double rc = 1.0 / (TWO_PI * cutoffHz);
    const double dt = 1.0 / sampleRate_;
    const float a = static_cast<float>(rc / (rc + dt));
    float prevX = 0.0f, y = 0.0f;
    for (float& x : buffer) {
        // A constant input adds nothing after its first sample, so y shrinks by the factor a each
        // time. The input is saved in prevX before x is overwritten with the output.
        y = a * (y + x - prevX);
        prevX = x;
        x = y;
    }
}

void Synth::Echo(std::vector<float>& buffer, float delaySeconds, float feedback, int repeats) const {
    const std::size_t delay = static_cast<std::size_t>(SamplesFor(delaySeconds));
    if (delay == 0 || repeats <= 0) return;
    feedback = std::clamp(feedback, 0.0f, 0.99f);
    const std::size_t original = buffer.size();
    // Room for the tail: 0.25 s at 44100 Hz with 3 repeats adds 3 × 11025 = 33075 samples.
    buffer.resize(original + delay * static_cast<std::size_t>(repeats), 0.0f);
    // Walking forwards lets each echo feed the next one.
    for (std::size_t i = delay; i < buffer.size(); ++i) buffer[i] += buffer[i - delay] * feedback;
}

void Synth::Normalize(std::vector<float>& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left as it is, which avoids a division by zero.
    if (loudest > 0.0f) Gain(buffer, peak / loudest);
}

void Synth::Gain(std::vector<float>& buffer, float gain) {
    for (float& s : buffer) s *= gain;
}

void Synth::SoftClip(std::vector<float>& buffer) {
    for (float& s : buffer) s = std::tanh(s);
}

float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

std::unique_ptr<AudioClip> Synth::MakeClip(const std::string& name, std::vector<float> buffer) const {
    return std::make_unique<AudioClip>(name, std::move(buffer), 1, sampleRate_);
}

} // namespace engine
