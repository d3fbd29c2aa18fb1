#include "game/shell/ControlBindings.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace {

using engine::GamepadButton;
using engine::InputAction;
using engine::InputBindings;
using engine::KeyCode;

// A generous bound for one entry: two of the longest names and a separator.
constexpr std::size_t MAX_ENTRY_LENGTH = 64;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits "A, B" into at most SLOTS names looked up by find; false when the text is malformed or names something
// unknown or unbindable.
template <class T, class Find, class Can>
bool Parse(std::string_view text, T none, Find find, Can canBind, std::array<T, InputBindings::SLOTS>& out) {
    out.fill(none);
    if (text.size() > MAX_ENTRY_LENGTH) return false;
    if (Trim(text).empty()) return true;
    int n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = Trim(text.substr(0, comma));
        if (n >= InputBindings::SLOTS) return false;
        const T value = find(name);
        if (value == none || !canBind(value)) return false;
        for (int i = 0; i < n; ++i)
            if (out[static_cast<std::size_t>(i)] == value) return false;
        out[static_cast<std::size_t>(n++)] = value;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

template <class T, class Name>
std::string Join(const std::array<T, InputBindings::SLOTS>& values, T none, Name name, std::string_view separator) {
    std::string out;
    for (T v : values) {
        if (v == none) continue;
        if (!out.empty()) out += separator;
        out += name(v);
    }
    return out;
}

// Reads one entry into slots; the default stays when the entry is absent or bad (a bad one is reported).
template <class T, class Find, class Can, class Taken>
void ReadEntry(const engine::SettingsStore& store, const std::string& key, T none, Find find, Can canBind,
               Taken taken, std::array<T, InputBindings::SLOTS>& slots) {
    if (!store.HasKey(key)) return;
    // A value of another kind reads as this impossible name, which no key or button has.
    const std::string text = store.GetString(key, "\x01");
    std::array<T, InputBindings::SLOTS> parsed{};
    bool ok = Parse(text, none, find, canBind, parsed);
    for (T v : parsed)
        if (ok && v != none && taken(v)) ok = false;
    if (!ok) {
        engine::LogWarning("Settings: \"" + key + "\" is not a binding the game knows; the default is used");
        return;
    }
    slots = parsed;
}

} // namespace

std::string ControlBindings::KeysKey(InputAction action) { return std::string(InputBindings::Name(action)) + " Keys"; }

std::string ControlBindings::ButtonsKey(InputAction action) {
    return std::string(InputBindings::Name(action)) + " Buttons";
}

engine::InputBindings ControlBindings::Read(const engine::SettingsStore& store) {
    const InputBindings defaults = InputBindings::Defaults();
    InputBindings result = defaults;
    std::array<bool, engine::KEY_CODE_COUNT> keyTaken{};
    std::array<bool, engine::GAMEPAD_BUTTON_COUNT> buttonTaken{};
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<InputAction>(a);
        InputBindings::Binding b = defaults.Get(action);
        ReadEntry(
            store, KeysKey(action), KeyCode::None, &InputBindings::FindKey,
            [](KeyCode k) { return InputBindings::CanBind(k); },
            [&](KeyCode k) { return keyTaken[static_cast<std::size_t>(k)]; }, b.keys);
        ReadEntry(
            store, ButtonsKey(action), GamepadButton::Count, &InputBindings::FindButton,
            [](GamepadButton g) { return InputBindings::CanBind(g); },
            [&](GamepadButton g) { return buttonTaken[static_cast<std::size_t>(g)]; }, b.buttons);
        for (KeyCode k : b.keys)
            if (k != KeyCode::None) keyTaken[static_cast<std::size_t>(k)] = true;
        for (GamepadButton g : b.buttons)
            if (g != GamepadButton::Count) buttonTaken[static_cast<std::size_t>(g)] = true;
        result.Set(action, b);
    }
    // A default taken by an earlier, rebound action: the later one goes without it rather than share it.
    if (result.Sanitize() > 0)
        engine::LogWarning("Settings: a key or button was bound twice; the later action goes without it");
    return result;
}

void ControlBindings::Write(engine::SettingsStore& store, const engine::InputBindings& bindings) {
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<InputAction>(a);
        const InputBindings::Binding& b = bindings.Get(action);
        store.SetString(KeysKey(action), Join(b.keys, KeyCode::None, &InputBindings::KeyName, ", "));
        store.SetString(ButtonsKey(action), Join(b.buttons, GamepadButton::Count, &InputBindings::ButtonName, ", "));
    }
}

void ControlBindings::Clear(engine::SettingsStore& store) {
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        store.DeleteKey(KeysKey(static_cast<InputAction>(a)));
        store.DeleteKey(ButtonsKey(static_cast<InputAction>(a)));
    }
}

std::string ControlBindings::KeysText(const engine::InputBindings::Binding& binding) {
    return Join(binding.keys, KeyCode::None, &InputBindings::KeyName, " or ");
}

std::string ControlBindings::ButtonsText(const engine::InputBindings::Binding& binding) {
    return Join(binding.buttons, GamepadButton::Count, &InputBindings::ButtonName, " or ");
}
