#pragma once
#include "content/sound/Adsr.h"
#include "content/sound/SvFilter.h"
#include "content/sound/Wave.h"

namespace content {

/// One layer of a sound effect: an oscillator with a pitch slide, an envelope, and optional filter sweep,
/// phase modulation, detuned twin, vibrato, tremolo and drive.
struct EffectLayer {
    /// The oscillator's shape.
    Wave wave = Wave::Sine;
    /// Pitch at the start and at the end of the slide, in Hz (for Grit: how often the noise changes). [1, 20000]
    float frequency = 440.0f;
    float endFrequency = 440.0f;
    /// Seconds of the exponential slide from frequency to endFrequency (0: the whole duration). [>= 0]
    float slide = 0.0f;
    /// Seconds the layer is held before its release. [> 0]
    float duration = 0.2f;
    /// Peak level. [0, 1]
    float volume = 0.5f;
    /// Pulse width of a square. [0.05, 0.95]
    float duty = 0.5f;
    /// The loudness shape.
    Adsr envelope;
    /// Seconds from the start of the sound. [>= 0]
    float offset = 0.0f;
    /// Vibrato as a share of the pitch, and its rate in Hz (0: none).
    float vibratoDepth = 0.0f;
    float vibratoRate = 6.0f;
    /// Tremolo depth [0, 1] and rate in Hz (0: none): a hum's wobble, a servo's stutter.
    float tremoloDepth = 0.0f;
    float tremoloRate = 8.0f;
    /// A second oscillator this many cents above the first (0: none): beating, thickness.
    float detune = 0.0f;
    /// Filter (hasFilter false: none) with its cutoff sliding from cutoff to endCutoff over the duration.
    bool hasFilter = false;
    FilterMode filter = FilterMode::LowPass;
    float cutoff = 2000.0f;
    float endCutoff = 2000.0f;
    float resonance = 0.0f;
    /// Phase modulation: modulator ratio to the pitch (0: none) and index in radians from start to end.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmEndIndex = 0.0f;
    /// Saturation. [0, 1]
    float drive = 0.0f;
};

} // namespace content
