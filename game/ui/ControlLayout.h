#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

/// The one layout rule of the on-screen controls, shared by the in-level overlay and the settings preview.
///
/// For a reference size W × H: every control is scaled by scale; both joysticks sit at height H × jHeight,
/// the left at x = 1 - W × jWidth and the right at x = 1 + W × jWidth (positions relative to the controls'
/// parent's pivot, so the parent's pivot is the bottom centre of the area); the ball button sits H × bDistance
/// left of the right joystick and the jump button H × bDistance above it. The z of each joystick is kept
/// (the buttons take the right joystick's). Labels are shown exactly when cLabels.
class ControlLayout {
  public:
    /// The controls laid out by the rule (null entries are skipped).
    struct Controls {
        engine::RectTransform* leftJoystick = nullptr;
        engine::RectTransform* rightJoystick = nullptr;
        engine::RectTransform* ball = nullptr;
        engine::RectTransform* jump = nullptr;
        const std::vector<engine::GameObject*>* labels = nullptr;
    };

    /// Applies the rule for the reference size (width, height).
    static void Apply(const Controls& controls, const engine::Vec2& reference, float scale, float jHeight, float jWidth,
                      float bDistance, bool cLabels);
};
