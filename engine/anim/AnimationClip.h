#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/TransformTrack.h"

namespace engine {

/// A timeline played by an animator state: a length, a looping flag, events at given times and optional
/// transform tracks.
struct AnimationClip {
    /// Name, for messages.
    std::string name;
    /// Seconds. A clip of length 0 counts as finished at once. [>= 0]
    float length = 1.0f;
    /// Whether playback wraps around at the end (else it holds the last moment).
    bool isLooping = true;
    /// Events, fired once per pass over their time.
    std::vector<AnimationEvent> events;
    /// Transform tracks applied while the clip plays.
    std::vector<TransformTrack> tracks;

    /// Adds an event at a time (clamped to the clip) calling the named handler.
    AnimationClip& AddEvent(float time, std::string_view functionName);
    /// Adds a transform track.
    AnimationClip& AddTrack(TransformTrack track);
};

} // namespace engine
