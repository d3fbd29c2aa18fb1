#pragma once

namespace content {

/// Oscillator shapes of the game's synthesiser.
enum class Wave {
    Sine,
    /// Pulse with a duty cycle, band-limited.
    Square,
    /// Band-limited sawtooth.
    Saw,
    Triangle,
    /// White noise.
    Noise,
    /// Six detuned square waves at bell-like ratios: cymbals, clangs and metal hits.
    Metal,
    /// Noise held for one period of the frequency: crackle, debris and bit-crushed grit.
    Grit,
};

} // namespace content
