#pragma once
#include <array>

#include "content/sound/DrumPiece.h"

namespace content {

/// The settings of a synthesised drum kit. Frequencies in Hz, times in seconds (a decay is the time to fall
/// by 40 dB).
struct DrumKitPatch {
    /// Kick: a sine falling from kickPitch to kickEnd with the time constant kickSweep, a click at its start
    /// and some saturation for punch. [kickClick, kickDrive in 0..1]
    float kickPitch = 160.0f;
    float kickEnd = 48.0f;
    float kickSweep = 0.035f;
    float kickDecay = 0.35f;
    float kickClick = 0.3f;
    float kickDrive = 0.3f;
    /// Snare: two drum-head tones and a high-passed rattle of noise. [snareNoise 0..1]
    float snareTone = 185.0f;
    float snareToneDecay = 0.08f;
    float snareNoiseDecay = 0.18f;
    float snareCutoff = 1800.0f;
    float snareNoise = 0.7f;
    /// Clap: three quick bursts of band-passed noise and a short tail.
    float clapCutoff = 1300.0f;
    float clapDecay = 0.18f;
    /// Hats: metal and noise through a high-pass.
    float hatTone = 420.0f;
    float hatCutoff = 7000.0f;
    float hatDecay = 0.05f;
    float openDecay = 0.32f;
    /// Toms: the low tom's pitch (the high tom sits a fifth above) and decay.
    float tomPitch = 110.0f;
    float tomDecay = 0.3f;
    float crashDecay = 1.6f;
    /// Level of each piece, by DrumPiece. [0, 2]
    std::array<float, DRUM_PIECE_COUNT> levels{1.0f, 0.8f, 0.7f, 0.35f, 0.3f, 0.25f, 0.45f, 0.7f, 0.65f, 0.3f};
};

} // namespace content
