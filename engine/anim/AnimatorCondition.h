#pragma once

namespace engine {

/// How a condition tests its parameter: If/IfNot for bools and triggers, Greater/Less for floats and ints,
/// Equals/NotEqual for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition on a parameter value.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Parameter id (Animator::StringToHash of its name).
    int parameter = 0;
    /// Compared with float and int parameters.
    float threshold = 0.0f;
};

} // namespace engine
