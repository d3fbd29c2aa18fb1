#pragma once
#include <vector>

#include "content/sound/Adsr.h"
#include "content/sound/Wave.h"

namespace content {

/// The settings of a melodic instrument: oscillators, a resonant low-pass with its own decay, vibrato, FM,
/// drive and an amplitude envelope.
struct InstrumentPatch {
    /// One oscillator of the instrument.
    struct Voice {
        Wave wave = Wave::Saw;
        /// Mix level. [0, 1]
        float level = 1.0f;
        /// Detune in cents and octave shift from the played note.
        float detune = 0.0f;
        int octave = 0;
        /// Pulse width of a square. [0.05, 0.95]
        float duty = 0.5f;
    };
    /// The oscillators, mixed before the filter. [1 to 6]
    std::vector<Voice> voices;
    /// The loudness shape of every note.
    Adsr amp;
    /// Low-pass cutoff in Hz for a middle-C note (0: no filter). [0, 20000]
    float cutoff = 0.0f;
    /// Filter resonance. [0, 0.95]
    float resonance = 0.0f;
    /// Octaves the cutoff opens at the note's start, falling back over filterDecay seconds. [>= 0]
    float filterEnv = 0.0f;
    float filterDecay = 0.2f;
    /// Share of the note's pitch the cutoff follows (1: the same brightness on every note). [0, 1]
    float keyTrack = 0.5f;
    /// Vibrato depth in cents, rate in Hz and delay before it fades in, in seconds.
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.0f;
    float vibratoDelay = 0.15f;
    /// Phase modulation of the sine voices: modulator ratio to the note, index at the start (radians) and the
    /// seconds over which it falls away (bells, electric pianos, growling basses). Ratio 0: none.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.3f;
    /// Saturation. [0, 1]
    float drive = 0.0f;
    /// Output level. [0, 2]
    float volume = 1.0f;
};

} // namespace content
