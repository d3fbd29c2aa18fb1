#pragma once
#include <string>

namespace engine {

/// Kinds of animator parameters. A trigger is a bool that the transition using it resets.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter declared by a controller.
struct AnimatorParameter {
    /// Name given by content ("InAlertRange").
    std::string name;
    /// Animator::StringToHash(name).
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Value after creation, after disabling and after Rebind (0/1 for bools).
    float defaultValue = 0.0f;
};

} // namespace engine
