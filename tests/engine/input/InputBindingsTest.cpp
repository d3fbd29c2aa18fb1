/*
 * Tests how keys and gamepad buttons are bound to actions, and how the input module turns raw
 * device state into axes, button presses, captures and the last device used. The tests edit an
 * InputBindings value, hand it to the module with SetBindings, feed raw input and step the world.
 * A press shows only in the frame that first sees it, so checks follow directly after the step.
 * Some tests work on the bindings alone, without the module.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputBindings.h"
#include "engine/input/InputModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class BindingsTest : public ::testing::Test {
  protected:
    BindingsTest() { tw->AddModule(&input); }
    // The world holds a pointer to the fixture's module, so it is taken out before either of them
    // is destroyed.
    ~BindingsTest() override { tw->RemoveModule(&input); }

    // Sets the raw state and runs one frame, so the press is new for the checks that follow;
    // another step would turn it into a held key.
    void Press(KeyCode key) {
        input.SetKey(key, true);
        tw.Step();
    }
    void Release(KeyCode key) {
        input.SetKey(key, false);
        tw.Step();
    }

    InputModule input;
    voltrun::TestWorld tw;
};

} // namespace

TEST_F(BindingsTest, AReboundKeyDrivesItsActionAndTheOldKeyNoLonger) {
    struct Case {
        InputAction action;
        KeyCode key;
        KeyCode oldKey;
        std::function<bool(InputModule&)> driven;
    };
    // Axes are checked by sign, with up at +1 and left and down at -1; buttons and the back key
    // are checked for a new press.
    const std::vector<Case> cases = {
        {InputAction::MoveUp, KeyCode::I, KeyCode::W,
         [](InputModule& in) { return in.GetAxis(NamedAxis::Vertical) == 1.0f; }},
        {InputAction::MoveLeft, KeyCode::J, KeyCode::A,
         [](InputModule& in) { return in.GetAxis(NamedAxis::Horizontal) == -1.0f; }},
        {InputAction::AimDown, KeyCode::K, KeyCode::DownArrow,
         [](InputModule& in) { return in.GetAxis(NamedAxis::LookVertical) == -1.0f; }},
        {InputAction::Jump, KeyCode::Enter, KeyCode::Space,
         [](InputModule& in) { return in.GetButtonDown(NamedButton::Jump); }},
        {InputAction::ToggleBallMode, KeyCode::Q, KeyCode::LeftShift,
         [](InputModule& in) { return in.GetButtonDown(NamedButton::ToggleBallMode); }},
        {InputAction::Back, KeyCode::Backspace, KeyCode::Escape, [](InputModule& in) { return in.GetBackKeyDown(); }},
    };
    for (const Case& c : cases) {
        // Starting from the defaults each time keeps one case's binding, and any swap it caused,
        // out of the next.
        InputBindings b = InputBindings::Defaults();
        ASSERT_TRUE(b.BindKey(c.action, 0, c.key));
        input.SetBindings(b);
        // The old key is pressed and released first, so it cannot be what drives the action when
        // the new key is tried.
        Press(c.oldKey);
        EXPECT_FALSE(c.driven(input)) << InputBindings::Name(c.action) << ": the old key still works";
        Release(c.oldKey);
        Press(c.key);
        EXPECT_TRUE(c.driven(input)) << InputBindings::Name(c.action) << ": the new key does nothing";
        Release(c.key);
    }
}

TEST_F(BindingsTest, AReboundGamepadButtonDrivesItsAction) {
    InputBindings b = InputBindings::Defaults();
    ASSERT_TRUE(b.BindButton(InputAction::Jump, 0, GamepadButton::RightShoulder));
    ASSERT_TRUE(b.BindButton(InputAction::AimLeft, 0, GamepadButton::Y));
    input.SetBindings(b);
    input.SetGamepadConnected(true);
    input.SetGamepadButton(GamepadButton::A, true);
    tw.Step();
    EXPECT_FALSE(input.GetButtonDown(NamedButton::Jump));
    input.SetGamepadButton(GamepadButton::RightShoulder, true);
    input.SetGamepadButton(GamepadButton::Y, true);
    tw.Step();
    EXPECT_TRUE(input.GetButtonDown(NamedButton::Jump));
    // A button bound to an aim direction drives the axis all the way, like a key.
    EXPECT_EQ(input.GetAxis(NamedAxis::LookHorizontal), -1.0f);
}

TEST_F(BindingsTest, BindingAKeyAnotherActionHoldsSwapsThem) {
    InputBindings b = InputBindings::Defaults();
    ASSERT_TRUE(b.BindKey(InputAction::Jump, 0, KeyCode::W)); // W moved up
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::W);
    EXPECT_EQ(b.Get(InputAction::MoveUp).keys[0], KeyCode::Space) << "the other action takes the freed key";
    // Jump now holds W and an empty slot; binding W to slot 1 exchanges them, leaving slot 0
    // empty.
    ASSERT_TRUE(b.BindKey(InputAction::Jump, 1, KeyCode::W)); // within one action: the slots swap
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::None);
    EXPECT_EQ(b.Get(InputAction::Jump).keys[1], KeyCode::W);
    // The same swap for buttons: Jump gives up A and gets B, which Back held.
    ASSERT_TRUE(b.BindButton(InputAction::Back, 0, GamepadButton::A));
    EXPECT_EQ(b.Get(InputAction::Jump).buttons[0], GamepadButton::B);
    EXPECT_EQ(b.Get(InputAction::Back).buttons[0], GamepadButton::A);
    // Keys the program keeps for itself are refused.
    EXPECT_FALSE(b.BindKey(InputAction::Jump, 0, KeyCode::F11));
    EXPECT_FALSE(b.BindKey(InputAction::Jump, 0, KeyCode::F12));
    EXPECT_FALSE(b.BindButton(InputAction::Jump, 0, GamepadButton::Guide));
    // An action has two key slots, 0 and 1, so slot 2 is refused.
    EXPECT_FALSE(b.BindKey(InputAction::Jump, 2, KeyCode::K));
    // The refused calls have changed nothing: W is still where the swap put it.
    EXPECT_EQ(b.Get(InputAction::Jump).keys[1], KeyCode::W);
}

TEST_F(BindingsTest, EitherShiftSwitchesTheFormAndIsBoundAsShift) {
    // The default binding names the left shift, yet the right one works too.
    Press(KeyCode::RightShift);
    EXPECT_TRUE(input.GetButtonDown(NamedButton::ToggleBallMode));
    Release(KeyCode::RightShift);
    InputBindings b = InputBindings::Defaults();
    ASSERT_TRUE(b.BindKey(InputAction::Jump, 0, KeyCode::RightControl));
    // The right control key is stored as the left one, so a binding stands for either side and
    // shows the plain name.
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::LeftControl);
    EXPECT_EQ(InputBindings::KeyName(b.Get(InputAction::Jump).keys[0]), "Ctrl");
}

TEST_F(BindingsTest, SanitizeEmptiesDuplicatesAndKeysThatCannotBeBound) {
    InputBindings b = InputBindings::Defaults();
    // Set stores what it is given, without the swaps and refusals of BindKey, so it can produce
    // the conflicts that Sanitize clears.
    b.Set(InputAction::Jump, {{KeyCode::W, KeyCode::F12}, {GamepadButton::X, GamepadButton::Y}});
    // The three are W, already held by MoveUp, F12, which cannot be bound, and X, already held by
    // another action. Y has no conflict and stays.
    EXPECT_EQ(b.Sanitize(), 3);
    EXPECT_EQ(b.Get(InputAction::MoveUp).keys[0], KeyCode::W) << "the earlier action keeps it";
    EXPECT_EQ(b.Get(InputAction::Jump).keys[0], KeyCode::None);
    EXPECT_EQ(b.Get(InputAction::Jump).keys[1], KeyCode::None);
    // Count marks an empty button slot, as None does for a key.
    EXPECT_EQ(b.Get(InputAction::Jump).buttons[0], GamepadButton::Count);
    EXPECT_EQ(b.Get(InputAction::Jump).buttons[1], GamepadButton::Y);
    InputBindings d = InputBindings::Defaults();
    EXPECT_EQ(d.Sanitize(), 0);
    EXPECT_EQ(d, InputBindings::Defaults());
}

TEST_F(BindingsTest, NamesReadBackAsTheKeysAndButtonsTheyName) {
    // A round trip also fails if two keys share a name, since the lookup can return only one of
    // them. Left and right variants therefore need names of their own here, although binding
    // treats them as one.
    for (int i = 1; i < KEY_CODE_COUNT; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(InputBindings::FindKey(InputBindings::KeyName(key)), key) << i;
    }
    for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) {
        const auto button = static_cast<GamepadButton>(i);
        EXPECT_EQ(InputBindings::FindButton(InputBindings::ButtonName(button)), button) << i;
    }
    for (int i = 0; i < INPUT_ACTION_COUNT; ++i)
        EXPECT_EQ(InputBindings::FindAction(InputBindings::Name(static_cast<InputAction>(i))),
                  static_cast<InputAction>(i));
    EXPECT_EQ(InputBindings::FindKey("space"), KeyCode::None) << "names are exact";
    EXPECT_EQ(InputBindings::FindButton(""), GamepadButton::Count);
}

TEST_F(BindingsTest, CapturingTakesTheFirstPressAndHidesItFromEveryoneElse) {
    input.SetCapturing(true);
    input.SetKey(KeyCode::Escape, true);
    input.SetKey(KeyCode::Space, true);
    input.SetGamepadButton(GamepadButton::B, true);
    tw.Step();
    EXPECT_EQ(input.capturedKey(), KeyCode::Space) << "the first key in key order";
    // A key and a button can be captured in the same frame, each reported on its own.
    EXPECT_EQ(input.capturedButton(), GamepadButton::B);
    // The presses are hidden from the named queries and from the raw key and button queries alike.
    EXPECT_FALSE(input.GetBackKeyDown());
    EXPECT_FALSE(input.GetButtonDown(NamedButton::Jump));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::B));
    // The keys are still down, but none is newly pressed, so there is nothing to capture.
    tw.Step();
    EXPECT_EQ(input.capturedKey(), KeyCode::None) << "a capture lasts one frame";
    input.SetCapturing(false);
    tw.Step();
    EXPECT_FALSE(input.GetButtonDown(NamedButton::Jump)) << "a key held through the capture is no new press";
    // Escape has been down since the capture; it must be seen released before pressing it counts
    // as new.
    input.SetKey(KeyCode::Escape, false);
    tw.Step();
    Press(KeyCode::Escape);
    EXPECT_TRUE(input.GetBackKeyDown());
}

TEST_F(BindingsTest, TheLastDeviceIsTheOneThePlayerTouchedLast) {
    struct Case {
        const char* what;
        std::function<void(InputModule&)> feed;
        InputDevice device;
    };
    // Each case expects a different device from the one before it, so an answer that failed to
    // change would be caught.
    const std::vector<Case> cases = {
        {"a finger", [](InputModule& in) { in.SetTouch(1, true, Vec2(100.0f)); }, InputDevice::Touch},
        {"a key", [](InputModule& in) { in.SetKey(KeyCode::D, true); }, InputDevice::KeyboardMouse},
        {"a stick past its dead zone", [](InputModule& in) { in.SetGamepadAxis(GamepadAxis::LeftX, 0.9f); },
         InputDevice::Gamepad},
        {"the mouse moving", [](InputModule& in) { in.SetMousePosition(Vec2(300.0f, 200.0f)); },
         InputDevice::KeyboardMouse},
        {"a gamepad button", [](InputModule& in) { in.SetGamepadButton(GamepadButton::A, true); },
         InputDevice::Gamepad},
        {"a mouse button", [](InputModule& in) { in.SetMouseButton(0, true); }, InputDevice::KeyboardMouse},
    };
    input.SetGamepadConnected(true);
    // With no input yet, the answer is KeyboardMouse even though a gamepad is connected.
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    for (const Case& c : cases) {
        c.feed(input);
        tw.Step();
        EXPECT_EQ(input.lastDevice(), c.device) << c.what;
        input.ReleaseAll();
        // The stick is centred explicitly, and the two steps then show that neither the release
        // nor the return to rest counts as use.
        input.SetGamepadAxis(GamepadAxis::LeftX, 0.0f);
        tw.Step(2);
        EXPECT_EQ(input.lastDevice(), c.device) << c.what << ": letting go changes nothing";
    }
    // A stick resting inside its dead zone and the scripted source (the bot) do not count.
    input.SetGamepadAxis(GamepadAxis::RightY, 0.1f);
    input.scripted().TapButton("Jump");
    tw.Step();
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
}
