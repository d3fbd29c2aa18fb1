#pragma once

namespace engine {

/// Attack-decay-sustain-release loudness shape of a synthesised note. Times in seconds. [>= 0]
///
/// The level rises linearly from 0 to 1 over attack, falls to sustain over decay, holds sustain until the
/// note's duration ends, then falls to 0 over release (the release lies after the duration).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    /// Level held after the decay. [0, 1]
    float sustain = 0.7f;
    float release = 0.05f;

    /// Level at time t after the note's start, for a note held for duration seconds.
    float LevelAt(float t, float duration) const;
};

} // namespace engine
