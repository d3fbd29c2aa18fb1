/*
 * Builds the state machine that animators share, and checks it for mistakes. Names are hashed on
 * the way in: conditions keep parameter ids, while transitions keep the index of their destination
 * state. Those indices stay right because states are only appended, but a transition can be added
 * only after the states it names exist. Unknown state names throw at once; conditions are checked
 * later, by ReportProblems, since When has no access to the controller.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include "engine/anim/NameHash.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
    conditions.push_back(AnimatorCondition{mode, NameHash(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WithExitTime(float normalizedTime) {
    hasExitTime = true;
    // Negative values and NaN become 0.
    exitTime = normalizedTime > 0.0f ? normalizedTime : 0.0f;
    return *this;
}

AnimatorTransition& AnimatorTransition::AllowSelf(bool allow) {
    canTransitionToSelf = allow;
    return *this;
}

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
    const int id = NameHash(name);
    // Compares hashes, so two different names with the same hash also count as declared twice.
    if (FindParameter(id) >= 0)
        throw std::invalid_argument("Animator parameter " + std::string(name) + " is declared twice");
    parameters_.push_back(AnimatorParameter{std::string(name), id, type, defaultValue});
    return id;
}

// Reserves a run of track slots for the state, starting at the total so far: after states with 3
// and 2 tracks the next one begins at 5. The tracks must be in clip already, as those added to the
// returned state later are not counted.
AnimatorState& AnimatorController::AddState(std::string_view name, AnimationClip clip, float speed) {
    const int hash = NameHash(name);
    if (FindState(hash) >= 0) throw std::invalid_argument("Animator state " + std::string(name) + " is declared twice");
    AnimatorState state;
    state.name = std::string(name);
    state.nameHash = hash;
    state.clip = std::move(clip);
    state.speed = speed > 0.0f ? speed : 0.0f;
    state.firstTrack = trackCount_;
    trackCount_ += static_cast<int>(state.clip.tracks.size());
    states_.push_back(std::move(state));
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name); }

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int source = RequireState(from);
    AnimatorTransition t;
    // Both names are resolved before the list changes, so a throw leaves the controller as it was.
    t.destination = RequireState(to);
    auto& list = states_[static_cast<std::size_t>(source)].transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition t;
    t.destination = RequireState(to);
    anyState_.push_back(std::move(t));
    return anyState_.back();
}

int AnimatorController::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int i = FindState(NameHash(name));
    if (i < 0) throw std::invalid_argument("Animator state " + std::string(name) + " does not exist");
    return i;
}

void AnimatorController::ReportProblems() const {
    if (reported_) return;
    // Mutable, because animators hold the controller as const and the first one to report settles
    // it for all.
    reported_ = true;
    auto check = [this](const AnimatorTransition& t, const std::string& from) {
        std::string what = "Animator controller " + name_ + ": transition ";
        what += from;
        what += " -> ";
        what += states_[static_cast<std::size_t>(t.destination)].name;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) {
                LogError(what + " tests a parameter that does not exist");
                continue;
            }
            const AnimatorParameterType type = parameters_[static_cast<std::size_t>(p)].type;
            const bool boolLike = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            const bool boolMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            const bool intMode = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
            // Bools and triggers fit If and IfNot, Equals and NotEqual need an Int, and Greater
            // and Less take Int or Float. So Equals on a Float is logged.
            const bool fits = boolLike ? boolMode : (intMode ? type == AnimatorParameterType::Int : !boolMode);
            if (!fits)
                LogError(what + " tests parameter " + parameters_[static_cast<std::size_t>(p)].name + " the wrong way");
        }
    };
    for (const AnimatorTransition& t : anyState_) check(t, "Any State");
    for (const AnimatorState& s : states_)
        for (const AnimatorTransition& t : s.transitions) check(t, s.name);
}

} // namespace engine
