#pragma once
#include <span>
#include <vector>

#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class OnScreenJoystick;
class RectTransform;
class Text;
class Transform;
} // namespace engine

class MobileControls;
class MobileControlsVisibility;

namespace content {

class UiKit;

/// The in-play interface pieces the robot's code fills: the health bar and its text, and the on-screen
/// controls (left stick "Horizontal"/"Vertical", right stick "Look Horizontal"/"Look Vertical", the form
/// button tagged "Toggle Ball Button" and the jump button tagged "Jump Button"), built from player-hud.json and laid
/// out by MobileControls from the control settings. The controls start hidden; the robot shows them on its first
/// frame.
///
/// The two buttons only carry click listeners (the robot's assembly adds them); they write no named
/// buttons, or a press would switch the form twice.
struct PlayerHud {
    /// The canvas made for the pieces, or null when they were put under a given parent.
    engine::Canvas* canvas = nullptr;
    /// The health bar, filled from the left.
    engine::Image* healthBar = nullptr;
    /// The health text ("100 | 100").
    engine::Text* healthText = nullptr;
    /// The on-screen controls' overlay, inactive until the robot's first frame; its pivot is the bottom centre
    /// of the screen, the origin of the controls' layout.
    engine::GameObject* mobileControls = nullptr;
    /// The four controls' rectangles, for the layout of the control settings.
    engine::RectTransform* leftJoystickTransform = nullptr;
    engine::RectTransform* rightJoystickTransform = nullptr;
    engine::RectTransform* ballTransform = nullptr;
    engine::RectTransform* jumpTransform = nullptr;
    /// The two sticks.
    engine::OnScreenJoystick* leftJoystick = nullptr;
    engine::OnScreenJoystick* rightJoystick = nullptr;
    /// The form and jump buttons.
    engine::Button* toggleBallButton = nullptr;
    engine::Button* jumpButton = nullptr;
    /// The controls' text labels.
    std::vector<engine::GameObject*> controlLabels;
    /// The overlay's layout, which follows the control settings.
    MobileControls* layout = nullptr;
    /// Shows the controls by the on-screen controls setting (Auto: after a touch).
    MobileControlsVisibility* visibility = nullptr;

    /// The layout file.
    static constexpr const char* LAYOUT = "player-hud.json";

    /// The elements the pieces' code binds to.
    static std::span<const UiBinding> Bindings();
    /// Builds the pieces from kit's layout under parent (an interface object), or on a canvas of their own when
    /// parent is null.
    static PlayerHud Build(engine::Engine& world, engine::Transform* parent, const UiKit& kit);
};

} // namespace content
