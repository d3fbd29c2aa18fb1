#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

/// Lays out the level's on-screen controls (two joysticks, the ball-form and jump buttons) from the game
/// manager's control settings on the first frame, and again, live, whenever they change.
///
/// The reference size is the screen in the units of the controls' canvas: a canvas that scales with the
/// screen keeps its reference units, so the layout keeps its proportions on every screen. When the screen
/// changes shape (the window resized, full screen switched) the reference size is taken again and the
/// controls are laid out anew.
class MobileControls : public engine::Component {
  public:
    /// The movement joystick (not owned).
    engine::RectTransform* leftJoystickTransform = nullptr;
    /// The aiming joystick (not owned).
    engine::RectTransform* rightJoystickTransform = nullptr;
    /// The button that switches to ball form (not owned).
    engine::RectTransform* ballTransform = nullptr;
    /// The jump button (not owned).
    engine::RectTransform* jumpTransform = nullptr;
    /// The controls' text labels (not owned).
    std::vector<engine::GameObject*> controlLabels;
    /// The reference size, taken on the first frame. [canvas units]
    engine::Vec2 targetResolution{1920.0f, 1080.0f};

    /// The layout operation: applies the rule with these values.
    void UpdateSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels);

    /// Takes the reference size, lays out from the stored settings and follows onControlSettingsChanged.
    void OnFirstFrame() override;
    /// Lays out again when the canvas changed size.
    void OnLateStep() override;
    /// Stops following onControlSettingsChanged.
    void OnDestroy() override;

  private:
    engine::Vec2 ReferenceSize() const;
    void Relayout();
    engine::Vec2 screenSize_{0.0f};
};
