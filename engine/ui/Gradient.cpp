/*
 * Keeps two independent key lists, colour and alpha, and reads both at the same t to form one RGBA
 * value. SetKeys, which the constructor also goes through, leaves both lists sorted by time, and
 * Sample relies on that order when it scans for the first key at or after t.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so keys sharing a time keep the caller's order. In Blend mode two colour keys at 0.5
    // make a hard edge: t = 0.5 reads the first, and values just above start from the second.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

namespace {

/// Blends a key list at t; value(i) reads key i.
template <class Keys, class Value, class T> T Sample(const Keys& keys, float t, bool fixed, Value value, T fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (fixed) return value(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return value(keys[i - 1]) + (value(keys[i]) - value(keys[i - 1])) * f;
        }
    }
    return value(keys.back());
}

} // namespace

Vec4 Gradient::Evaluate(float t) const {
    t = t == t ? Math::Clamp01(t) : 0.0f; // NaN reads as the start
    const bool fixed = mode_ == Mode::Fixed;
    const Vec3 rgb = Sample(
        colorKeys_, t, fixed, [](const ColorKey& k) { return k.color; }, Vec3(1.0f));
    const float a = Sample(
        alphaKeys_, t, fixed, [](const AlphaKey& k) { return k.alpha; }, 1.0f);
    return {rgb, a};
}

} // namespace engine
