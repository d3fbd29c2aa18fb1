#pragma once
#include <cstdint>

namespace engine {

/// Gamepad buttons in the SDL GameController layout and order (the platform may cast SDL's value directly).
enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count ///< Number of buttons; not a button.
};

/// Gamepad axes in the SDL GameController layout and order. Sticks are in [-1, 1] with +Y pointing down,
/// as SDL reports them; triggers are in [0, 1].
enum class GamepadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
    Count ///< Number of axes; not an axis.
};

/// Number of gamepad buttons and axes, for tables.
inline constexpr int GAMEPAD_BUTTON_COUNT = static_cast<int>(GamepadButton::Count);
inline constexpr int GAMEPAD_AXIS_COUNT = static_cast<int>(GamepadAxis::Count);

} // namespace engine
