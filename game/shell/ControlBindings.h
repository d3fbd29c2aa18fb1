#pragma once
#include <string>
#include <string_view>

#include "engine/input/InputBindings.h"

namespace engine {
class SettingsStore;
}

/// The player's keys and gamepad buttons as the settings store keeps them: one string per action and device,
/// "<Action> Keys" and "<Action> Buttons" (for example "Toggle Ball Mode Keys" = "Shift, E", "Jump Buttons" =
/// "A"), the names of InputBindings::KeyName and ButtonName separated by commas; an empty string is an action
/// left without keys (or buttons). An absent entry is the default.
///
/// The file is not trusted: an entry that is not a string, names an unknown key or button, a key the game keeps
/// for itself (F11, F12), more than two, or one that an earlier action already holds, is replaced by the
/// default for that entry, with a logged warning; the result never binds one key or button to two actions.
class ControlBindings {
  public:
    /// The store's key for an action's keys ("Jump Keys").
    static std::string KeysKey(engine::InputAction action);
    /// The store's key for an action's gamepad buttons ("Jump Buttons").
    static std::string ButtonsKey(engine::InputAction action);

    /// The bindings kept in store, checked as above.
    static engine::InputBindings Read(const engine::SettingsStore& store);
    /// Keeps every entry of bindings in store.
    static void Write(engine::SettingsStore& store, const engine::InputBindings& bindings);
    /// Removes every entry: the defaults apply again.
    static void Clear(engine::SettingsStore& store);

    /// The keys of a binding as players read them: "Shift or E"; "" when it has none.
    static std::string KeysText(const engine::InputBindings::Binding& binding);
    /// The gamepad buttons of a binding: "B or Back"; "" when it has none.
    static std::string ButtonsText(const engine::InputBindings::Binding& binding);
};
