#pragma once

namespace content {

/// Loudness shape of a synthesised note, in seconds. [>= 0]
///
/// The level rises linearly to 1 over attack, then falls exponentially towards sustain (most of the way by the
/// end of decay), holds until the note is let go, and dies away exponentially over release (−60 dB at its
/// end). With sustain 0 the decay alone shapes a struck or plucked sound.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    /// Level held after the decay. [0, 1]
    float sustain = 0.7f;
    float release = 0.05f;
};

} // namespace content
