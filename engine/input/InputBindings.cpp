/*
 * Stores which keys and gamepad buttons trigger each action and translates actions, keys and
 * buttons to and from their display names. The table is indexed by action, and lookups scan it in
 * enumeration order, so the first match wins. The bind functions keep a key or button in one slot
 * by swapping, while Set writes without checks and relies on a later Sanitize to restore that
 * rule. Invalid actions, keys or names lead to empty results, a refusal or the None and Count
 * markers, not to an error.
 */
#include "engine/input/InputBindings.h"

namespace engine {
namespace {

// Indexed by InputAction value, so the order must follow the enumeration. FindAction compares
// against these exact spellings.
constexpr std::string_view ACTION_NAMES[INPUT_ACTION_COUNT] = {
    "Move Up",  "Move Down", "Move Left",        "Move Right", "Aim Up", "Aim Down",
    "Aim Left", "Aim Right", "Toggle Ball Mode", "Jump",       "Back"};

// Names by KeyCode value; the order follows the enumeration.
// clang-format off
constexpr std::string_view KEY_NAMES[KEY_CODE_COUNT] = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up", "Down", "Left", "Right",
    "Space", "Shift", "Right Shift", "Ctrl", "Right Ctrl", "Alt", "Right Alt",
    "Escape", "Enter", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "Page Up", "Page Down",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

constexpr std::string_view BUTTON_NAMES[GAMEPAD_BUTTON_COUNT] = {
    "A",           "B",  "X",  "Y",        "Back",       "Guide",      "Start",      "Left Stick",
    "Right Stick", "LB", "RB", "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right"};

// The markers for an empty slot. Buttons need Count for this because value 0 is a real button, A.
constexpr auto NO_KEY = KeyCode::None;
constexpr auto NO_BUTTON = GamepadButton::Count;

// The upper bound is enough: InputAction is based on an unsigned byte and cannot be negative.
// Count itself fails the test.
bool ValidAction(InputAction a) { return static_cast<int>(a) < INPUT_ACTION_COUNT; }
bool ValidSlot(int slot) { return slot >= 0 && slot < InputBindings::SLOTS; }
std::size_t Index(InputAction a) { return static_cast<std::size_t>(a); }

// Binds value to bindings[action].*member[slot], swapping with whichever slot held it.
template <class T, class Member>
void BindSwapping(std::array<InputBindings::Binding, INPUT_ACTION_COUNT>& bindings, InputAction action, int slot,
                  T value, Member member) {
    // A reference, so during the loop below it still holds the slot's old content, which is what
    // the other holder receives.
    T& target = (bindings[Index(action)].*member)[static_cast<std::size_t>(slot)];
    // Rebinding the same value would otherwise be pointless work; past this line target and value
    // differ, so the loop cannot alter target itself.
    if (target == value) return;
    for (InputBindings::Binding& b : bindings)
        for (T& held : b.*member)
            if (held == value) held = target; // the other slot takes what this one gives up (maybe nothing)
    // Must come last, or the old content would be lost before it is handed over. Binding E to Jump
    // slot 0 (Space) with the defaults leaves E on Jump and puts Space into the form switch's
    // second slot.
    target = value;
}

} // namespace

// Each key and button appears once here, so the defaults already satisfy what Sanitize enforces; a
// new default must keep that.
InputBindings InputBindings::Defaults() {
    InputBindings d;
    auto set = [&d](InputAction a, KeyCode k0, KeyCode k1, GamepadButton b0, GamepadButton b1) {
        d.bindings_[Index(a)] = Binding{{k0, k1}, {b0, b1}};
    };
    set(InputAction::MoveUp, KeyCode::W, NO_KEY, GamepadButton::DPadUp, NO_BUTTON);
    set(InputAction::MoveDown, KeyCode::S, NO_KEY, GamepadButton::DPadDown, NO_BUTTON);
    set(InputAction::MoveLeft, KeyCode::A, NO_KEY, GamepadButton::DPadLeft, NO_BUTTON);
    set(InputAction::MoveRight, KeyCode::D, NO_KEY, GamepadButton::DPadRight, NO_BUTTON);
    set(InputAction::AimUp, KeyCode::UpArrow, NO_KEY, NO_BUTTON, NO_BUTTON);
    set(InputAction::AimDown, KeyCode::DownArrow, NO_KEY, NO_BUTTON, NO_BUTTON);
    set(InputAction::AimLeft, KeyCode::LeftArrow, NO_KEY, NO_BUTTON, NO_BUTTON);
    set(InputAction::AimRight, KeyCode::RightArrow, NO_KEY, NO_BUTTON, NO_BUTTON);
    set(InputAction::ToggleBallMode, KeyCode::LeftShift, KeyCode::E, GamepadButton::X, NO_BUTTON);
    set(InputAction::Jump, KeyCode::Space, NO_KEY, GamepadButton::A, NO_BUTTON);
    set(InputAction::Back, KeyCode::Escape, NO_KEY, GamepadButton::B, GamepadButton::Back);
    return d;
}

// Returns a reference into the table, so a later change to the bindings shows through it. An
// invalid action gets a shared empty binding that lives as long as the program.
const InputBindings::Binding& InputBindings::Get(InputAction action) const {
    static const Binding none;
    return ValidAction(action) ? bindings_[Index(action)] : none;
}

void InputBindings::Set(InputAction action, const Binding& binding) {
    if (ValidAction(action)) bindings_[Index(action)] = binding;
}

// Normalizes first because CanBind refuses right-hand modifiers: Right Shift is bound as Shift.
// None is refused too, so a slot is emptied through Set, not here.
bool InputBindings::BindKey(InputAction action, int slot, KeyCode key) {
    key = Normalized(key);
    if (!ValidAction(action) || !ValidSlot(slot) || !CanBind(key)) return false;
    BindSwapping(bindings_, action, slot, key, &Binding::keys);
    return true;
}

bool InputBindings::BindButton(InputAction action, int slot, GamepadButton button) {
    if (!ValidAction(action) || !ValidSlot(slot) || !CanBind(button)) return false;
    BindSwapping(bindings_, action, slot, button, &Binding::buttons);
    return true;
}

// Walks actions in enumeration order and slots from first to second, so the earliest holder keeps
// a contested key. Slots that were already empty are not counted.
int InputBindings::Sanitize() {
    int emptied = 0;
    std::array<bool, KEY_CODE_COUNT> keyUsed{};
    std::array<bool, GAMEPAD_BUTTON_COUNT> buttonUsed{};
    for (Binding& b : bindings_) {
        for (KeyCode& k : b.keys) {
            if (k == NO_KEY) continue;
            const KeyCode n = Normalized(k);
            // CanBind runs first and keeps an out-of-range code from indexing keyUsed. Comparing
            // normalized keys makes Shift followed by Right Shift in one action a duplicate: the
            // second slot is emptied and counted.
            if (!CanBind(n) || keyUsed[static_cast<std::size_t>(n)]) {
                k = NO_KEY;
                ++emptied;
                continue;
            }
            k = n;
            keyUsed[static_cast<std::size_t>(n)] = true;
        }
        for (GamepadButton& g : b.buttons) {
            if (g == NO_BUTTON) continue;
            // The same order matters here: CanBind rules out values beyond the table before
            // buttonUsed is read.
            if (!CanBind(g) || buttonUsed[static_cast<std::size_t>(g)]) {
                g = NO_BUTTON;
                ++emptied;
                continue;
            }
            buttonUsed[static_cast<std::size_t>(g)] = true;
        }
    }
    return emptied;
}

InputAction InputBindings::ActionOfKey(KeyCode key) const {
    key = Normalized(key);
    // Without this, None would match the first empty slot and report that slot's action.
    if (key == NO_KEY) return InputAction::Count;
    for (int a = 0; a < INPUT_ACTION_COUNT; ++a)
        for (KeyCode k : bindings_[static_cast<std::size_t>(a)].keys)
            if (k == key) return static_cast<InputAction>(a);
    return InputAction::Count;
}

InputAction InputBindings::ActionOfButton(GamepadButton button) const {
    // Count marks empty slots, so it must not reach the comparison below.
    if (button == NO_BUTTON) return InputAction::Count;
    for (int a = 0; a < INPUT_ACTION_COUNT; ++a)
        for (GamepadButton b : bindings_[static_cast<std::size_t>(a)].buttons)
            if (b == button) return static_cast<InputAction>(a);
    return InputAction::Count;
}

KeyCode InputBindings::Normalized(KeyCode key) {
    switch (key) {
    case KeyCode::RightShift:
        return KeyCode::LeftShift;
    case KeyCode::RightControl:
        return KeyCode::LeftControl;
    case KeyCode::RightAlt:
        return KeyCode::LeftAlt;
    default:
        return key;
    }
}

// The comparison with Normalized rejects right-hand modifiers, so callers holding a raw key
// normalize it first.
bool InputBindings::CanBind(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < KEY_CODE_COUNT && key == Normalized(key) && key != KeyCode::F11 && key != KeyCode::F12;
}

bool InputBindings::CanBind(GamepadButton button) {
    const int i = static_cast<int>(button);
    return i < GAMEPAD_BUTTON_COUNT && button != GamepadButton::Guide;
}

std::string_view InputBindings::Name(InputAction action) {
    return ValidAction(action) ? ACTION_NAMES[Index(action)] : std::string_view{};
}

InputAction InputBindings::FindAction(std::string_view name) {
    for (int a = 0; a < INPUT_ACTION_COUNT; ++a)
        if (ACTION_NAMES[a] == name) return static_cast<InputAction>(a);
    return InputAction::Count;
}

std::string_view InputBindings::KeyName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < KEY_CODE_COUNT ? KEY_NAMES[i] : std::string_view{};
}

KeyCode InputBindings::FindKey(std::string_view name) {
    // The entry for value 0 is an empty name; an empty search must give None and not match any
    // blank entry.
    if (name.empty()) return NO_KEY;
    for (int i = 1; i < KEY_CODE_COUNT; ++i)
        if (KEY_NAMES[i] == name) return static_cast<KeyCode>(i);
    return NO_KEY;
}

std::string_view InputBindings::ButtonName(GamepadButton button) {
    const int i = static_cast<int>(button);
    return i < GAMEPAD_BUTTON_COUNT ? BUTTON_NAMES[i] : std::string_view{};
}

// Spelling and case must match the table exactly; anything else gives Count, which the bindings
// treat as an empty slot.
GamepadButton InputBindings::FindButton(std::string_view name) {
    if (name.empty()) return NO_BUTTON;
    for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i)
        if (BUTTON_NAMES[i] == name) return static_cast<GamepadButton>(i);
    return NO_BUTTON;
}

} // namespace engine
