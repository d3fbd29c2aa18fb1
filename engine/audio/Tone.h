#pragma once
#include "engine/audio/Envelope.h"

namespace engine {

/// Oscillator shapes of the synthesiser.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// Settings of one synthesised note.
struct Tone {
    Waveform waveform = Waveform::Sine;
    /// Pitch at the start, Hz. [> 0]
    float frequency = 440.0f;
    /// Pitch at the end of the duration, Hz (equal to frequency: no slide). The slide is exponential.
    float endFrequency = 440.0f;
    /// Seconds the note is held (the envelope's release follows). [> 0]
    float duration = 0.2f;
    /// Peak amplitude. [0, 1]
    float volume = 0.5f;
    /// Share of a square wave's period spent high. (0, 1)
    float duty = 0.5f;
    /// Vibrato depth as a fraction of the pitch and its rate in Hz (0: none).
    float vibratoDepth = 0.0f;
    float vibratoRate = 6.0f;
    /// Loudness shape.
    Envelope envelope;
};

} // namespace engine
