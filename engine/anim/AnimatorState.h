#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

/// A state of a controller: the clip it plays and the transitions that leave it.
struct AnimatorState {
    /// Name given by content ("Attack").
    std::string name;
    /// Animator::StringToHash(name).
    int nameHash = 0;
    /// The clip played while in the state.
    AnimationClip clip;
    /// Playback speed multiplier. [>= 0]
    float speed = 1.0f;
    /// Transitions out of this state, tried in order after the any-state transitions.
    std::vector<AnimatorTransition> transitions;
    /// Index of this state's first track among all tracks of the controller.
    int firstTrack = 0;
};

} // namespace engine
