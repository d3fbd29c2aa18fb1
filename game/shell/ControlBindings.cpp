/*
 * Keeps the player's key and button choices in the settings store, as one text entry per action
 * and device, and turns them back into bindings. Read collects the entries of all actions first,
 * lets Resolve settle the keys and then the buttons in action order, and ends with Sanitize to
 * remove doubles. A bad or clashing entry falls back to the action's default on that device. Write
 * and Read share the entry names and the comma form, so these must change together.
 */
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

// Removes spaces only, not tabs, and returns a view into the caller's text without copying.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits "A, B" into at most SLOTS names looked up by find; false when the text is malformed or names something
// unknown or unbindable.
template <class T, class Find, class Can>
bool Parse(std::string_view text, T none, Find find, Can canBind, std::array<T, InputBindings::SLOTS>& out) {
    // Unused slots must read as none. After a false return, out may still hold the names parsed so
    // far, so callers must look at the result first.
    out.fill(none);
    if (text.size() > MAX_ENTRY_LENGTH) return false;
    // Blank text is well-formed and means that nothing is bound, unlike an absent entry, which
    // leaves the action its default.
    if (Trim(text).empty()) return true;
    int n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = Trim(text.substr(0, comma));
        // Refuses one name too many before it could be written past the end of out.
        if (n >= InputBindings::SLOTS) return false;
        const T value = find(name);
        if (value == none || !canBind(value)) return false;
        // The same name twice in one entry makes the whole entry malformed.
        for (int i = 0; i < n; ++i)
            if (out[static_cast<std::size_t>(i)] == value) return false;
        out[static_cast<std::size_t>(n++)] = value;
        if (comma == std::string_view::npos) return true;
        // For "A, B" the first pass takes "A" and leaves " B"; the second trims that to "B", finds
        // no comma and ends.
        text.remove_prefix(comma + 1);
    }
}

// Empty slots are skipped, so a value in the second slot alone is written without a separator and
// comes back in the first slot when read. With nothing bound the result is empty.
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

// What the store holds for one action and device: nothing, a well-formed entry, or a bad one.
template <class T> struct Entry {
    // Decides only whether Resolve warns: an absent entry takes the default silently, a present
    // but unusable one is logged.
    bool present = false;
    bool wellFormed = false;
    std::array<T, InputBindings::SLOTS> slots{};
};

template <class T, class Find, class Can>
Entry<T> ReadEntry(const engine::SettingsStore& store, const std::string& key, T none, Find find, Can canBind) {
    Entry<T> e;
    if (!store.HasKey(key)) return e;
    e.present = true;
    // A value of another kind reads as this impossible name, which no key or button has.
    e.wellFormed = Parse(store.GetString(key, "\x01"), none, find, canBind, e.slots);
    return e;
}

// Resolves one device's entries: a well-formed entry is taken unless it names a key (button) that an earlier
// action ended up with, or that a later action keeps by default; otherwise the action keeps its default.
template <class T, class Member>
void Resolve(const std::array<Entry<T>, engine::INPUT_ACTION_COUNT>& entries, T none, Member member,
             const std::array<std::string, engine::INPUT_ACTION_COUNT>& keys, const InputBindings& defaults,
             InputBindings& result) {
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<InputAction>(a);
        const Entry<T>& e = entries[static_cast<std::size_t>(a)];
        // Starts from the action's whole binding because only one device's member is replaced
        // below; the other device's part must survive the Set.
        InputBindings::Binding b = result.Get(action);
        bool ok = e.wellFormed;
        for (T v : e.slots) {
            if (!ok || v == none) continue;
            for (int other = 0; other < engine::INPUT_ACTION_COUNT && ok; ++other) {
                if (other == a) continue;
                const auto otherAction = static_cast<InputAction>(other);
                const Entry<T>& oe = entries[static_cast<std::size_t>(other)];
                // Earlier actions are already settled, so their final binding counts. A later
                // action without a usable entry counts with its default: if that default is K, an
                // earlier entry naming K is refused.
                const auto& held = other < a       ? result.Get(otherAction).*member
                                   : oe.wellFormed ? std::array<T, InputBindings::SLOTS>{}
                                                   : defaults.Get(otherAction).*member;
                for (T h : held) ok = ok && h != v;
            }
        }
        if (e.present && !ok)
            engine::LogWarning("Settings: \"" + keys[static_cast<std::size_t>(a)] +
                               "\" is not a binding the game can use; the default is used");
        // One refused name drops the whole entry, including its good names. The default put in its
        // place is not compared with the other actions here, which is why Read calls Sanitize
        // afterwards.
        b.*member = ok ? e.slots : defaults.Get(action).*member;
        result.Set(action, b);
    }
}

} // namespace

// The suffix keeps the two devices apart: an action named "Jump" would use "Jump Keys" and "Jump
// Buttons". Changing an action's name or a suffix leaves stored choices unread.
std::string ControlBindings::KeysKey(InputAction action) { return std::string(InputBindings::Name(action)) + " Keys"; }

std::string ControlBindings::ButtonsKey(InputAction action) {
    return std::string(InputBindings::Name(action)) + " Buttons";
}

engine::InputBindings ControlBindings::Read(const engine::SettingsStore& store) {
    const InputBindings defaults = InputBindings::Defaults();
    std::array<Entry<KeyCode>, engine::INPUT_ACTION_COUNT> keyEntries{};
    std::array<Entry<GamepadButton>, engine::INPUT_ACTION_COUNT> buttonEntries{};
    std::array<std::string, engine::INPUT_ACTION_COUNT> keyNames{}, buttonNames{};
    // All entries are read before any is resolved, because Resolve also looks at those of later
    // actions.
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<InputAction>(a);
        const auto i = static_cast<std::size_t>(a);
        keyNames[i] = KeysKey(action);
        buttonNames[i] = ButtonsKey(action);
        // CanBind accepts both keys and buttons, so a lambda with a typed parameter selects the
        // right one.
        keyEntries[i] = ReadEntry(store, keyNames[i], KeyCode::None, &InputBindings::FindKey,
                                  [](KeyCode k) { return InputBindings::CanBind(k); });
        buttonEntries[i] = ReadEntry(store, buttonNames[i], GamepadButton::Count, &InputBindings::FindButton,
                                     [](GamepadButton g) { return InputBindings::CanBind(g); });
    }
    InputBindings result = defaults;
    // Keys and buttons are resolved separately, so a clash on one device never costs an action its
    // binding on the other.
    Resolve(keyEntries, KeyCode::None, &InputBindings::Binding::keys, keyNames, defaults, result);
    Resolve(buttonEntries, GamepadButton::Count, &InputBindings::Binding::buttons, buttonNames, defaults, result);
    // A default that an earlier, rebound action took: the later action goes without it rather than share it.
    if (result.Sanitize() > 0)
        engine::LogWarning("Settings: a key or button was bound twice; the later action goes without it");
    return result;
}

// Writes every action, including those still at their defaults, so later changes to the defaults
// do not reach a player whose bindings were stored. The ", " separator is the form that Parse
// splits.
void ControlBindings::Write(engine::SettingsStore& store, const engine::InputBindings& bindings) {
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<InputAction>(a);
        const InputBindings::Binding& b = bindings.Get(action);
        store.SetString(KeysKey(action), Join(b.keys, KeyCode::None, &InputBindings::KeyName, ", "));
        store.SetString(ButtonsKey(action), Join(b.buttons, GamepadButton::Count, &InputBindings::ButtonName, ", "));
    }
}

// Deletes the entries instead of writing the defaults, so that the next Read finds none and
// follows whatever the defaults are then.
void ControlBindings::Clear(engine::SettingsStore& store) {
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        store.DeleteKey(KeysKey(static_cast<InputAction>(a)));
        store.DeleteKey(ButtonsKey(static_cast<InputAction>(a)));
    }
}

// Text for display only: Parse splits at commas and would take "A or B" for a single name. An
// action with no key gives empty text.
std::string ControlBindings::KeysText(const engine::InputBindings::Binding& binding) {
    return Join(binding.keys, KeyCode::None, &InputBindings::KeyName, " or ");
}

std::string ControlBindings::ButtonsText(const engine::InputBindings::Binding& binding) {
    return Join(binding.buttons, GamepadButton::Count, &InputBindings::ButtonName, " or ");
}
