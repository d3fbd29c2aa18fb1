/*
 * Checks how raw keys, pad, mouse, touches, on-screen controls and scripted values become named
 * axes and buttons. Tests feed state through the module's setters and then let it poll, either by
 * calling PollInput on a module of their own or by stepping the fixture's world. In the second way
 * the static Input calls answer from the module registered with that world. What is fed between
 * two steps shows up in the next one, so the order of setter calls and steps matters. ButtonProbe
 * keeps its readings step by step, which lets a test compare a whole run of frames at once.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records what game code sees of a named button in each frame step.
class ButtonProbe : public Component {
  public:
    explicit ButtonProbe(std::string name) : button(std::move(name)) {}
    // The three lists grow together, so an index is a frame number. The back key does not depend
    // on the button name, so a probe made for Jump serves the back key test too.
    void OnFrameStep() override {
        downs.push_back(Input::GetButtonDown(button));
        helds.push_back(Input::GetButton(button));
        backs.push_back(Input::GetBackKeyDown());
    }
    std::string button;
    std::vector<bool> downs;
    std::vector<bool> helds;
    std::vector<bool> backs;
};

// The module is declared before the world, so it is built first and destroyed last. The destructor
// body takes it out of the world while both still exist.
class InputTest : public ::testing::Test {
  protected:
    InputTest() { tw->AddModule(&input); }
    ~InputTest() override { tw->RemoveModule(&input); }

    InputModule input;
    voltrun::TestWorld tw;
};

// The value furthest from zero wins and keeps its sign. Values are not summed: 1.0 from a key and
// -0.6 from the stick give 1.0, not 0.4.
TEST_F(InputTest, SourcesMergeByLargestMagnitudePerAxis) {
    struct Case {
        const char* what;
        std::function<void(InputModule&)> feed;
        const char* axis;
        float expected;
    };
    const std::vector<Case> cases = {
        {"keyboard beats a half-pushed stick",
         [](InputModule& in) {
             in.SetKey(KeyCode::D, true);
             in.SetGamepadConnected(true);
             in.SetGamepadAxis(GamepadAxis::LeftX, -0.6f);
         },
         "Horizontal", 1.0f},
        {"scripted beats a smaller virtual value",
         [](InputModule& in) {
             in.SetVirtualAxis("Vertical", 0.3f);
             in.scripted().SetAxis("Vertical", -0.8f);
         },
         "Vertical", -0.8f},
        {"opposite keys cancel and the stick wins",
         [](InputModule& in) {
             // The two arrows count as one source: +1 and -1 cancel to 0 before the merge, which
             // leaves -0.5 as the largest magnitude.
             in.SetKey(KeyCode::LeftArrow, true);
             in.SetKey(KeyCode::RightArrow, true);
             in.SetVirtualAxis("Look Horizontal", -0.5f);
         },
         "Look Horizontal", -0.5f},
        {"stick up is positive Vertical",
         [](InputModule& in) {
             // The pad reports up as negative, so stick Y is negated: LeftY -1 reads +1 here, and
             // RightY +1 reads -1 in the next row.
             in.SetGamepadConnected(true);
             in.SetGamepadAxis(GamepadAxis::LeftY, -1.0f);
         },
         "Vertical", 1.0f},
        {"right stick down is negative Look Vertical",
         [](InputModule& in) {
             in.SetGamepadConnected(true);
             in.SetGamepadAxis(GamepadAxis::RightY, 1.0f);
         },
         "Look Vertical", -1.0f},
        {"stick drift inside the dead zone reads zero",
         [](InputModule& in) {
             in.SetGamepadConnected(true);
             in.SetGamepadAxis(GamepadAxis::LeftX, 0.15f);
         },
         "Horizontal", 0.0f},
        {"a disconnected pad contributes nothing",
         [](InputModule& in) {
             in.SetGamepadConnected(true);
             in.SetGamepadAxis(GamepadAxis::RightX, 1.0f);
             in.SetGamepadConnected(false);
         },
         "Look Horizontal", 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh module per row keeps earlier keys and stick values out of the result. It is not
        // registered with the world, so it is polled by hand and read directly.
        InputModule in;
        c.feed(in);
        in.PollInput(tw.world());
        EXPECT_FLOAT_EQ(in.GetAxis(c.axis), c.expected) << c.what;
    }
}

// One held source is enough. The pad rows do not call SetGamepadConnected first, so these button
// reads have to work without it.
TEST_F(InputTest, NamedButtonsAreHeldWhenAnySourceHoldsThem) {
    struct Case {
        const char* what;
        std::function<void(InputModule&)> feed;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"Space", [](InputModule& in) { in.SetKey(KeyCode::Space, true); }, "Jump"},
        {"pad A", [](InputModule& in) { in.SetGamepadButton(GamepadButton::A, true); }, "Jump"},
        {"on-screen button", [](InputModule& in) { in.SetVirtualButton("Jump", true); }, "Jump"},
        {"left Shift", [](InputModule& in) { in.SetKey(KeyCode::LeftShift, true); }, "Toggle Ball Mode"},
        {"E", [](InputModule& in) { in.SetKey(KeyCode::E, true); }, "Toggle Ball Mode"},
        {"pad X", [](InputModule& in) { in.SetGamepadButton(GamepadButton::X, true); }, "Toggle Ball Mode"},
        {"scripted", [](InputModule& in) { in.scripted().SetButton("Toggle Ball Mode", true); }, "Toggle Ball Mode"},
    };
    for (const Case& c : cases) {
        InputModule in;
        c.feed(in);
        in.PollInput(tw.world());
        EXPECT_TRUE(in.GetButton(c.button)) << c.what;
        EXPECT_TRUE(in.GetButtonDown(c.button)) << c.what;
        // The other named button must stay up, which catches a key or pad button bound to both.
        const char* other = std::string(c.button) == "Jump" ? "Toggle Ball Mode" : "Jump";
        EXPECT_FALSE(in.GetButton(other)) << c.what;
    }
}

TEST_F(InputTest, WentDownLastsExactlyOneFrame) {
    auto& probe = tw->CreateObject("Probe").AddComponent<ButtonProbe>("Jump");
    input.SetKey(KeyCode::Space, true);
    tw.Step(3);
    // A second source pressing while the button is held is not a new press.
    input.SetGamepadButton(GamepadButton::A, true);
    tw.Step();
    input.SetKey(KeyCode::Space, false);
    input.SetGamepadButton(GamepadButton::A, false);
    tw.Step();
    // Pressed and released between two frames: still seen once.
    input.SetKey(KeyCode::Space, true);
    input.SetKey(KeyCode::Space, false);
    tw.Step(2);
    // The quick tap lands in the sixth frame with down true and held false: a press is remembered
    // until the next poll, while held reflects the state at the poll. The extra parentheses stop
    // the macro from splitting the braced list at its commas.
    EXPECT_EQ(probe.downs, (std::vector<bool>{true, false, false, false, false, true, false}));
    EXPECT_EQ(probe.helds, (std::vector<bool>{true, true, true, true, false, false, false}));
}

TEST_F(InputTest, ScriptedInputDrivesAxesAndButtons) {
    float seen = 0.0f;
    struct AxisProbe : Component {
        float* out;
        explicit AxisProbe(float* o) : out(o) {}
        void OnFrameStep() override { *out = Input::GetAxis("Horizontal"); }
    };
    tw->CreateObject("Axis").AddComponent<AxisProbe>(&seen);
    auto& probe = tw->CreateObject("Probe").AddComponent<ButtonProbe>("Toggle Ball Mode");

    ASSERT_NE(Input::scripted(), nullptr);
    Input::scripted()->SetAxis("Horizontal", 0.5f);
    // A tap is pressed and released within one frame, so down reads true once and held stays false
    // even in that frame.
    Input::scripted()->TapButton("Toggle Ball Mode");
    Input::scripted()->TapBack();
    tw.Step();
    EXPECT_FLOAT_EQ(seen, 0.5f);
    Input::scripted()->Clear();
    tw.Step();
    EXPECT_FLOAT_EQ(seen, 0.0f);
    EXPECT_EQ(probe.downs, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe.helds, (std::vector<bool>{false, false}));
    EXPECT_EQ(probe.backs, (std::vector<bool>{true, false}));
}

// Values out of range go to the nearest end, so -7 reads -1 and infinity reads 1. NaN has no
// nearest end and must come out as 0.
TEST_F(InputTest, VirtualAxesClampToUnitRange) {
    const struct {
        float written;
        float read;
    } cases[] = {{3.0f, 1.0f},
                 {-7.0f, -1.0f},
                 {0.25f, 0.25f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        Input::SetVirtualAxis("Look Vertical", c.written);
        tw.Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Look Vertical"), c.read) << c.written;
    }
}

// Escape held for two frames reads true, then false. B and then Back are each pressed after the
// previous source was released, so both count as new presses although no frame passes with
// everything up.
TEST_F(InputTest, BackKeyComesFromEscapeAndGamepad) {
    auto& probe = tw->CreateObject("Probe").AddComponent<ButtonProbe>("Jump");
    input.SetKey(KeyCode::Escape, true);
    tw.Step(2);
    input.SetKey(KeyCode::Escape, false);
    input.SetGamepadButton(GamepadButton::B, true);
    tw.Step();
    input.SetGamepadButton(GamepadButton::B, false);
    input.SetGamepadButton(GamepadButton::Back, true);
    tw.Step();
    EXPECT_EQ(probe.backs, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

// Only the ground part of the callback's direction counts, at unit length: (3, 0.5, 0) becomes (1,
// 0, 0), which gives -1 for Look Vertical and 0 for Look Horizontal. A look key then replaces both
// values, so Look Vertical falls back to 0.
TEST_F(InputTest, MouseAimPointsTheLookAxesAtTheCursorUntilAnotherLookSourceIsUsed) {
    // The cursor's ground point lies towards world +X of the robot.
    input.SetMouseAim([](const Vec2&, Vec3& dir) {
        dir = Vec3(3.0f, 0.5f, 0.0f);
        return true;
    });
    input.SetMousePosition(Vec2(100, 100));
    tw.Step();
    EXPECT_TRUE(input.isMouseAiming());
    // The look vector is (-"Look Vertical", 0, "Look Horizontal").
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Horizontal"), 0.0f);

    input.SetKey(KeyCode::RightArrow, true);
    tw.Step();
    EXPECT_FALSE(input.isMouseAiming());
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Horizontal"), 1.0f);

    input.SetKey(KeyCode::RightArrow, false);
    tw.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Horizontal"), 0.0f) << "mouse aiming resumes only when the mouse moves";
    // Dragging with a button held (an on-screen joystick) does not aim.
    input.SetMouseButton(0, true);
    input.SetMousePosition(Vec2(120, 100));
    tw.Step();
    EXPECT_FALSE(input.isMouseAiming());
}

// Phases are worked out per step from what SetTouch brought since the step before. A lifted finger
// stays listed for one more step, so that game code can see Ended.
TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    input.SetTouch(7, true, Vec2(10, 10));
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    input.SetTouch(7, true, Vec2(15, 10));
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.SetTouch(7, false, Vec2(15, 10));
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);

    // A tap shorter than a frame shows Began, then Ended.
    input.SetTouch(3, true, Vec2(1, 1));
    input.SetTouch(3, false, Vec2(1, 1));
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, UnknownNamesReadNeutralAndAreReportedOnce) {
    tw.Step();
    // Fire1 is read twice as an axis and once as a button. Reports are kept apart by kind, so the
    // same name logs one line for each.
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire1"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire1"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(tw.log().Count("Input axis Fire1 is not set up"), 1);
    EXPECT_EQ(tw.log().Count("Input button Fire1 is not set up"), 1);
}

// No fixture here, so no input module is registered. Reads fall back to 0 and false, but
// scripted() is null and callers must check it before use.
TEST(InputWithoutModule, ReadsNeutral) {
    voltrun::TestWorld tw;
    tw.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::scripted(), nullptr);
}

} // namespace
