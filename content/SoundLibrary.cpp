#include "content/SoundLibrary.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace content {
namespace {

constexpr float BEATS_PER_BAR = 4.0f;
constexpr int STEPS_PER_BAR = 8;

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::uint32_t SeedOf(const std::string& text) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(text)) | 1u;
}

template <class Make> const engine::AudioClip& Cached(const std::string& key, Make&& make) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.clips.find(key);
    if (it == cache.clips.end()) it = cache.clips.emplace(key, make()).first;
    return *it->second;
}

// Note number of a scale degree (degrees past the seventh climb into the next octave).
int NoteOf(const AudioTable::Tune& tune, int degree, int octave) {
    const int size = static_cast<int>(tune.scale.size());
    const int oct = static_cast<int>(std::floor(static_cast<float>(degree) / static_cast<float>(size)));
    const int index = degree - oct * size;
    return tune.root + 12 * (oct + octave) + tune.scale[static_cast<std::size_t>(index)];
}

engine::Tone Note(engine::Waveform wave, int midi, float duration, float volume) {
    engine::Tone t;
    t.waveform = wave;
    t.frequency = t.endFrequency = engine::Synth::NoteFrequency(midi);
    t.duration = duration;
    t.volume = volume;
    return t;
}

// Folds everything past the loop's end back onto its start, so the release tails sound on the next pass.
void WrapTail(std::vector<float>& buffer, std::size_t length) {
    if (buffer.size() <= length || length == 0) {
        buffer.resize(length, 0.0f);
        return;
    }
    for (std::size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length);
}

} // namespace

float SoundLibrary::TuneLength(const AudioTable::Tune& tune) {
    return static_cast<float>(tune.chords.size()) * BEATS_PER_BAR * 60.0f / tune.bpm;
}

std::vector<float> SoundLibrary::RenderSound(const AudioTable::Sound& sound, int sampleRate) {
    engine::Synth synth(sampleRate, SeedOf(sound.name));
    std::vector<float> buffer;
    for (const AudioTable::Note& note : sound.notes) synth.AddNote(buffer, note.tone, note.offset);
    if (sound.lowPass > 0.0f) synth.LowPass(buffer, sound.lowPass);
    if (sound.highPass > 0.0f) synth.HighPass(buffer, sound.highPass);
    if (sound.echoDelay > 0.0f && sound.echoRepeats > 0)
        synth.Echo(buffer, sound.echoDelay, sound.echoFeedback, sound.echoRepeats);
    engine::Synth::Normalize(buffer, 0.9f);
    return buffer;
}

std::vector<float> SoundLibrary::RenderTune(const AudioTable::Tune& tune, int sampleRate) {
    engine::Synth synth(sampleRate, SeedOf(tune.name));
    const float beat = 60.0f / tune.bpm;
    const float step = beat * BEATS_PER_BAR / static_cast<float>(STEPS_PER_BAR);
    const float bar = beat * BEATS_PER_BAR;
    std::vector<float> music;
    std::vector<float> hats;

    for (std::size_t b = 0; b < tune.chords.size(); ++b) {
        const int chord = tune.chords[b];
        const float barStart = static_cast<float>(b) * bar;

        // Bass: the chord's root on every eighth, bouncing up an octave on the off-beats.
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            engine::Tone bass =
                Note(tune.bass, NoteOf(tune, chord, s % 2 == 0 ? 0 : 1), step * 0.8f, s % 2 == 0 ? 0.34f : 0.2f);
            bass.envelope = {0.004f, 0.08f, 0.55f, 0.04f};
            bass.duty = 0.4f;
            synth.AddNote(music, bass, barStart + static_cast<float>(s) * step);
        }
        // Pad: the triad held over the bar.
        for (int third = 0; third < 3; ++third) {
            engine::Tone pad = Note(engine::Waveform::Triangle, NoteOf(tune, chord + 2 * third, 1), bar * 0.92f, 0.1f);
            pad.envelope = {0.08f, 0.25f, 0.7f, 0.2f};
            pad.vibratoDepth = 0.003f;
            pad.vibratoRate = 4.5f;
            synth.AddNote(music, pad, barStart);
        }
        // Lead: one note per eighth; a note before a rest rings on through it.
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            const std::size_t i = b * STEPS_PER_BAR + static_cast<std::size_t>(s);
            const int degree = tune.melody[i];
            if (degree == AudioTable::REST) continue;
            const bool ringsOn = i + 1 < tune.melody.size() && tune.melody[i + 1] == AudioTable::REST;
            engine::Tone lead = Note(tune.lead, NoteOf(tune, degree, 2), step * (ringsOn ? 1.7f : 0.85f), 0.2f);
            lead.envelope = {0.005f, 0.07f, 0.5f, 0.06f};
            lead.duty = 0.35f;
            lead.vibratoDepth = 0.004f;
            lead.vibratoRate = 5.5f;
            synth.AddNote(music, lead, barStart + static_cast<float>(s) * step);
        }
        if (!tune.drums) continue;
        for (int q = 0; q < static_cast<int>(BEATS_PER_BAR); ++q) {
            const float at = barStart + static_cast<float>(q) * beat;
            if (q % 2 == 0) {
                engine::Tone kick = Note(engine::Waveform::Sine, 0, 0.11f, 0.7f);
                kick.frequency = 150.0f;
                kick.endFrequency = 45.0f;
                kick.envelope = {0.001f, 0.07f, 0.25f, 0.05f};
                synth.AddNote(music, kick, at);
            } else {
                engine::Tone snare = Note(engine::Waveform::Noise, 0, 0.08f, 0.28f);
                snare.frequency = snare.endFrequency = 1000.0f;
                snare.envelope = {0.001f, 0.05f, 0.2f, 0.06f};
                synth.AddNote(music, snare, at);
                engine::Tone body = Note(engine::Waveform::Triangle, 0, 0.05f, 0.18f);
                body.frequency = 220.0f;
                body.endFrequency = 170.0f;
                synth.AddNote(music, body, at);
            }
        }
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            engine::Tone hat = Note(engine::Waveform::Noise, 0, 0.02f, s % 2 == 0 ? 0.12f : 0.07f);
            hat.frequency = hat.endFrequency = 1000.0f;
            hat.envelope = {0.001f, 0.015f, 0.1f, 0.02f};
            synth.AddNote(hats, hat, barStart + static_cast<float>(s) * step);
        }
    }
    if (!hats.empty()) {
        synth.HighPass(hats, 5000.0f);
        synth.MixInto(music, hats, 0.0f);
    }
    WrapTail(music, static_cast<std::size_t>(synth.SamplesFor(TuneLength(tune))));
    engine::Synth::Normalize(music, 0.85f);
    engine::Synth::SoftClip(music);
    return music;
}

const engine::AudioClip& SoundLibrary::Sound(const AudioTable::Sound& sound, int sampleRate) {
    return Cached(std::to_string(sampleRate) + sound.key, [&] {
        engine::Synth synth(sampleRate);
        return synth.MakeClip(sound.name, RenderSound(sound, sampleRate));
    });
}

const engine::AudioClip& SoundLibrary::Tune(const AudioTable::Tune& tune, int sampleRate) {
    return Cached(std::to_string(sampleRate) + tune.key, [&] {
        engine::Synth synth(sampleRate);
        return synth.MakeClip(tune.name, RenderTune(tune, sampleRate));
    });
}

} // namespace content
