#pragma once

namespace engine {

/// What an animator is playing, for code that poses a model by hand.
struct AnimatorStateInfo {
    /// Name hash of the current state (Animator::StringToHash of its name); 0 without a controller.
    int nameHash = 0;
    /// Passes over the clip since the state was entered: 0.5 is half way through the first pass, 2.25 a quarter
    /// into the third. A clip that does not loop keeps counting past 1 while it holds its end.
    float normalizedTime = 0.0f;
    /// Seconds into the clip (within [0, length]).
    float clipTime = 0.0f;
    /// Clip length in seconds.
    float length = 0.0f;
    /// Whether the clip loops.
    bool loop = false;
};

} // namespace engine
