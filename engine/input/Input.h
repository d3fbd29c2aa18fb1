#pragma once
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputModule;
class ScriptedInput;

/// Static access to the input of the current world (its InputModule). Without a world or an input module every
/// axis reads 0 and every button reads released.
///
/// Named axes: "Horizontal", "Vertical", "Look Horizontal", "Look Vertical", each in [-1, 1]. Named buttons:
/// "Toggle Ball Mode", "Jump". Values are fixed for the whole frame (merged when input is polled).
class Input {
  public:
    /// A named axis in [-1, 1].
    static float GetAxis(std::string_view name);
    /// A named button is held.
    static bool GetButton(std::string_view name);
    /// A named button went down in this frame.
    static bool GetButtonDown(std::string_view name);
    /// A named button went up in this frame.
    static bool GetButtonUp(std::string_view name);
    /// The device's back key (Escape, gamepad B or Back) went down in this frame.
    static bool GetBackKeyDown();

    /// Raw keyboard state, for menus.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Raw mouse buttons (0 left, 1 right, 2 middle), for menus.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Cursor position in pixels, origin at the bottom-left.
    static Vec2 mousePosition();
    /// Raw gamepad state, for menus.
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    /// Touches of this frame.
    static int touchCount();
    static Touch GetTouch(int index);

    /// Written by the on-screen joysticks: a virtual named axis, clamped to [-1, 1].
    static void SetVirtualAxis(std::string_view name, float value);
    /// Written by on-screen controls: a virtual named button held or released.
    static void SetVirtualButton(std::string_view name, bool down);

    /// The current world's input module, or null.
    static InputModule* module();
    /// The current world's scripted source, or null without an input module.
    static ScriptedInput* scripted();
};

} // namespace engine
