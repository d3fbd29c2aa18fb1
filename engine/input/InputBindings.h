#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// What the player does with a key or a gamepad button: the four move and four aim directions, the form
/// switch, jump, and the back key (pause in a level, back in the menus).
enum class InputAction : std::uint8_t {
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    AimUp,
    AimDown,
    AimLeft,
    AimRight,
    ToggleBallMode,
    Jump,
    Back,
    Count ///< Number of actions; not an action.
};

inline constexpr int INPUT_ACTION_COUNT = static_cast<int>(InputAction::Count);

/// The device the player used last.
enum class InputDevice : std::uint8_t { KeyboardMouse, Gamepad, Touch };

/// Which keys and gamepad buttons trigger each action: up to two keys and two buttons per action.
///
/// A key or a button belongs to at most one action: binding one that another action holds swaps the two
/// (the other action takes over what this slot held). Left and right Shift, Ctrl and Alt count as one key,
/// stored as the left one. F11 and F12 (full screen, screenshot) and KeyCode::None are never bound.
/// The gamepad's sticks are not bindings: the left stick always moves and the right stick always aims.
class InputBindings {
  public:
    /// Slots per action and device.
    static constexpr int SLOTS = 2;
    /// The keys and buttons of one action; an empty slot holds KeyCode::None or GamepadButton::Count.
    struct Binding {
        std::array<KeyCode, SLOTS> keys{KeyCode::None, KeyCode::None};
        std::array<GamepadButton, SLOTS> buttons{GamepadButton::Count, GamepadButton::Count};
        bool operator==(const Binding&) const = default;
    };

    /// The game's defaults: W A S D move, the arrow keys aim, Shift or E switch form, Space jumps, Escape goes
    /// back; on a gamepad the d-pad moves, X switches form, A jumps, B or Back goes back.
    static InputBindings Defaults();

    const Binding& Get(InputAction action) const;
    /// Replaces an action's binding as it stands (no conflict check; see Sanitize).
    void Set(InputAction action, const Binding& binding);

    /// Binds key to a slot of action, swapping with the action and slot that held it. False (nothing
    /// changes) for a key that cannot be bound or a slot out of range.
    bool BindKey(InputAction action, int slot, KeyCode key);
    /// The same for a gamepad button.
    bool BindButton(InputAction action, int slot, GamepadButton button);

    /// Empties every slot that holds a key or button already held by an earlier slot, or one that cannot be
    /// bound; returns the number of slots emptied. Bindings read from a file go through this.
    int Sanitize();

    /// The action that key triggers, or Count.
    InputAction ActionOfKey(KeyCode key) const;
    /// The action that button triggers, or Count.
    InputAction ActionOfButton(GamepadButton button) const;

    bool operator==(const InputBindings&) const = default;

    /// A key as the bindings store it: right-hand modifiers become left-hand ones.
    static KeyCode Normalized(KeyCode key);
    /// True for keys that can be bound.
    static bool CanBind(KeyCode key);
    /// True for buttons that can be bound (every button but Guide, which the system keeps).
    static bool CanBind(GamepadButton button);

    /// The action's name ("Move Up", "Toggle Ball Mode").
    static std::string_view Name(InputAction action);
    /// The action called name, or Count.
    static InputAction FindAction(std::string_view name);
    /// A key's name as players read it and settings store it ("W", "Space", "Shift", "Up"); empty for None.
    static std::string_view KeyName(KeyCode key);
    /// The key called name (exact spelling), or None.
    static KeyCode FindKey(std::string_view name);
    /// A gamepad button's name ("A", "Back", "LB", "D-Pad Up"); empty for Count.
    static std::string_view ButtonName(GamepadButton button);
    /// The button called name (exact spelling), or Count.
    static GamepadButton FindButton(std::string_view name);

  private:
    std::array<Binding, INPUT_ACTION_COUNT> bindings_{};
};

} // namespace engine
