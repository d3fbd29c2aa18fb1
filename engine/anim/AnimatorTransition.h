#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

/// A change from one state (or from any state) to another, taken when every condition holds and, with an exit
/// time, when playback reaches it. Taking it resets the triggers its conditions use.
struct AnimatorTransition {
    /// Index of the destination state in its controller.
    int destination = -1;
    /// All must hold.
    std::vector<AnimatorCondition> conditions;
    /// Whether the transition waits for an exit time.
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may be taken. Below 1 on a looping clip:
    /// once per loop, when playback passes that fraction; otherwise from that time on. [>= 0]
    float exitTime = 1.0f;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
    /// Normalised time at which the destination starts. [0, 1)
    float offset = 0.0f;

    /// Adds a condition on a parameter by name.
    AnimatorTransition& When(std::string_view parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                             float threshold = 0.0f);
    /// Makes the transition wait for a normalised exit time.
    AnimatorTransition& WithExitTime(float normalizedTime);
    /// Lets an any-state transition restart its destination.
    AnimatorTransition& AllowSelf(bool allow = true);
};

} // namespace engine
