/*
 * Samples a keyed track by linear interpolation; a track without keys yields zero at every time.
 */
#include "engine/anim/TransformTrack.h"

namespace engine {

Vec3 TransformTrack::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const TransformKey& b = keys[i];
        if (time > b.time) continue;
        const TransformKey& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 1 s and 3 s sampled at 1.5 s give t = 0.5 / 2 = 0.25.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

} // namespace engine
