/*
 * Checks that ControlBindings carries key and button bindings through the settings store and
 * replaces unusable entries with defaults. Each action has a text entry for its keys and another
 * for its buttons, which Write fills and Read parses back into an InputBindings. Read judges an
 * entry by itself first and then against the other actions, since two actions may not share a key.
 * The tests put raw text into a store and compare the result with InputBindings::Defaults().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SettingsStore.h"
#include "game/shell/ControlBindings.h"
#include "tests/support/TestWorld.h"

using engine::GamepadButton;
using engine::InputAction;
using engine::InputBindings;
using engine::KeyCode;

namespace {
class ControlBindingsTest : public voltrun::WorldTest {};
} // namespace

TEST_F(ControlBindingsTest, WrittenBindingsReadBackAfterTheFileIsRead) {
    InputBindings b = InputBindings::Defaults();
    ASSERT_TRUE(b.BindKey(InputAction::Jump, 1, KeyCode::Comma));
    ASSERT_TRUE(b.BindKey(InputAction::MoveUp, 0, KeyCode::UpArrow)); // the aim's Up moves over to Move Up's W
    ASSERT_TRUE(b.BindButton(InputAction::Back, 1, GamepadButton::Start));
    engine::SettingsStore& store = world().settings();
    ControlBindings::Write(store, b);
    ASSERT_TRUE(store.Save());
    // A second store built from the same file, so the values must have reached the disk and not
    // just the first store's memory.
    engine::SettingsStore reread(store.file());
    EXPECT_EQ(reread.GetString("Jump Keys"), "Space, Comma");
    EXPECT_EQ(reread.GetString("Aim Up Keys"), "W");
    EXPECT_EQ(reread.GetString("Aim Up Buttons"), "");
    EXPECT_EQ(ControlBindings::Read(reread), b);
    ControlBindings::Clear(reread);
    EXPECT_FALSE(reread.HasKey("Jump Keys"));
    EXPECT_EQ(ControlBindings::Read(reread), InputBindings::Defaults());
}

TEST_F(ControlBindingsTest, AnEntryThePlayerCannotHaveMeantIsTheDefault) {
    // Each text breaks one rule, such as an unknown name, wrong letter case, a trailing comma, a
    // repeated key, three keys for two slots, or Escape, which belongs to Back. The whole entry is
    // refused, so "Space," does not count as Space.
    const std::vector<std::string> bad = {
        "Banana", "space", "Space,", "Space, Space", "K, L, M", "F11", "Escape", std::string(200, 'K'), ",",
    };
    for (const std::string& text : bad) {
        engine::SettingsStore store;
        store.SetString("Jump Keys", text);
        const InputBindings b = ControlBindings::Read(store);
        EXPECT_EQ(b.Get(InputAction::Jump), InputBindings::Defaults().Get(InputAction::Jump)) << text;
        EXPECT_EQ(b.Get(InputAction::Back).keys[0], KeyCode::Escape) << text;
    }
    engine::SettingsStore store;
    // Spaces around the names are accepted, and the order in the text decides the slot: K is
    // first, L second.
    store.SetString("Jump Keys", " K ,L ");
    store.SetString("Jump Buttons", "Guide");
    // A number where text is expected is refused like a bad name, so Back keeps its default
    // buttons.
    store.SetFloat("Back Buttons", 2.0f);
    store.SetString("Aim Left Keys", "");
    const InputBindings b = ControlBindings::Read(store);
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::K);
    EXPECT_EQ(b.Get(InputAction::Jump).keys[1], KeyCode::L);
    EXPECT_EQ(b.Get(InputAction::Jump).buttons[0], GamepadButton::A);
    EXPECT_EQ(b.Get(InputAction::Back).buttons[1], GamepadButton::Back);
    EXPECT_EQ(b.Get(InputAction::AimLeft).keys[0], KeyCode::None) << "an empty entry is an action left unbound";
}

TEST_F(ControlBindingsTest, AnEntryThatTakesAnotherActionsKeyIsTheDefault) {
    struct Case {
        const char* key;
        const char* text;
        InputAction action;
    };
    // Against a later action's default, and against an earlier action's own entry.
    for (const Case c :
         {Case{"Move Up Keys", "Space", InputAction::MoveUp}, Case{"Jump Keys", "Escape", InputAction::Jump},
          Case{"Jump Buttons", "B", InputAction::Jump}}) {
        engine::SettingsStore store;
        store.SetString(c.key, c.text);
        const InputBindings b = ControlBindings::Read(store);
        EXPECT_EQ(b, InputBindings::Defaults()) << c.key;
    }
    engine::SettingsStore store;
    // Both entries are valid alone. Move Up is settled before Jump and keeps K, so only Jump falls
    // back, to Space.
    store.SetString("Move Up Keys", "K");
    store.SetString("Jump Keys", "K");
    const InputBindings b = ControlBindings::Read(store);
    EXPECT_EQ(b.Get(InputAction::MoveUp).keys[0], KeyCode::K);
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::Space);
    EXPECT_EQ(ControlBindings::KeysText(InputBindings::Defaults().Get(InputAction::ToggleBallMode)), "Shift or E");
    EXPECT_EQ(ControlBindings::ButtonsText(InputBindings::Defaults().Get(InputAction::Back)), "B or Back");
}
