#include "engine/audio/Envelope.h"

namespace engine {

float Envelope::LevelAt(float t, float duration) const {
    if (t < 0.0f) return 0.0f;
    // Level reached when the note is let go, which may be before the attack and decay are over.
    auto held = [&](float u) {
        if (attack > 0.0f && u < attack) return u / attack;
        u -= attack;
        if (decay > 0.0f && u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
        return sustain;
    };
    if (t < duration) return held(t);
    const float atRelease = held(duration);
    if (release <= 0.0f) return 0.0f;
    const float r = (t - duration) / release;
    return r >= 1.0f ? 0.0f : atRelease * (1.0f - r);
}

} // namespace engine
