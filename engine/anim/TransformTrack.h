#pragma once
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

/// Which local placement value a track drives.
enum class TransformProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// One key of a track: a value at a time of the clip.
struct TransformKey {
    /// Seconds from the start of the clip.
    float time = 0.0f;
    /// Position, Euler angles in degrees, or scale.
    Vec3 value{0.0f};
};

/// Drives one placement value of one object of the animated hierarchy, interpolating linearly between keys.
struct TransformTrack {
    /// Path of the object below the animator's object ("Body/Arm"); empty for the animator's own object. Resolved
    /// by Animator::Rebind.
    std::string path;
    /// The value driven.
    TransformProperty property = TransformProperty::LocalPosition;
    /// Keys in increasing time.
    std::vector<TransformKey> keys;
    /// The track only poses what is drawn (a model's parts that nothing of the game reads, no collider among
    /// them): it is left out while the world draws nothing (see AnimationModule::SetPosingLooks).
    bool looksOnly = false;

    /// The value at a time of the clip (held before the first key and after the last).
    Vec3 Sample(float time) const;
};

} // namespace engine
