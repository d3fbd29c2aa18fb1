#pragma once

namespace content {

/// One step of a melody or of a part's line: a note (a scale degree, possibly raised or lowered by
/// semitones), a hold of the note before, or a rest.
struct SongStep {
    /// What the step does.
    enum class Kind { Note, Hold, Rest };
    /// Note: strike; Hold: let the note before ring on; Rest: silence.
    Kind kind = Kind::Rest;
    /// Scale degree (0: the root; 7 steps climb an octave in a seven-note scale); for an arpeggio, the index of
    /// the chord tone.
    int degree = 0;
    /// Semitones added to the degree's note (a sharp is 1, a flat −1). [−2, 2]
    int accidental = 0;
};

} // namespace content
