#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

/// The state machine an Animator plays, built by content and shared (read-only) by every animator using it.
///
/// Build it completely before handing it to animators: parameters, then states (the first one added is the
/// default), then transitions. References returned by the Add functions stay valid only until the next Add of the
/// same kind.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    /// Name, for messages.
    const std::string& name() const { return name_; }

    /// Declares a parameter; returns its id. Declaring a name twice throws std::invalid_argument.
    int AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0.0f);
    /// Adds a state playing clip; the first state added is the default one. A duplicate name throws.
    AnimatorState& AddState(std::string_view name, AnimationClip clip = {}, float speed = 1.0f);
    /// Makes a state the one entered first. An unknown name throws std::invalid_argument.
    void SetDefaultState(std::string_view name);
    /// Adds a transition between two states; unknown names throw std::invalid_argument.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    /// Adds a transition that may be taken from every state; an unknown name throws std::invalid_argument.
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    /// Index of the default state, or -1 when there are no states.
    int defaultState() const { return states_.empty() ? -1 : defaultState_; }
    /// Index of the parameter with the id, or -1.
    int FindParameter(int id) const;
    /// Index of the state with the name hash, or -1.
    int FindState(int nameHash) const;
    /// Number of transform tracks over all states.
    int trackCount() const { return trackCount_; }
    /// Logs, once per controller, every condition that names a missing parameter or tests it the wrong way.
    void ReportProblems() const;

  private:
    int RequireState(std::string_view name) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = 0;
    int trackCount_ = 0;
    mutable bool reported_ = false;
};

} // namespace engine
