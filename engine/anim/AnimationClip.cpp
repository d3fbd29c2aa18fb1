/*
 * Fills a clip with events and transform tracks through calls that can be chained, as each returns
 * the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string_view functionName) {
    // Clamps against the length as it is now, so set length first; NaN and infinity become 0.
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, std::max(length, 0.0f)) : 0.0f;
    events.push_back(AnimationEvent{t, std::string(functionName)});
    return *this;
}

AnimationClip& AnimationClip::AddTrack(TransformTrack track) {
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    return *this;
}

} // namespace engine
