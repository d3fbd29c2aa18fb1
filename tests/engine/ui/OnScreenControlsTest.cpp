/*
 * Drives on-screen sticks and buttons with simulated pointers and checks what they report. Pointer
 * calls go to the UI module; the stick's own value is read right after them, while Input is read
 * only after the world has stepped. The first number in a pointer call identifies the finger,
 * which lets two sticks be held at once. Releasing the finger or deactivating the object has to
 * bring the axes back to zero.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class OnScreenControlsTest : public uitest::UiTest {
  protected:
    OnScreenJoystick* stick = nullptr;
    const Vec2 centre{300.0f, 300.0f};
    void SetUp() override {
        stick = &Element("Left Stick", centre, Vec2(300, 300)).AddComponent<OnScreenJoystick>();
        // With a range of 100 units, an offset in the tests divided by 100 is the expected axis
        // value.
        stick->SetMovementRange(100.0f);
    }
};

struct DragCase {
    Vec2 offset;
    Vec2 axes;
};

} // namespace

TEST_F(OnScreenControlsTest, DraggingTheStickGivesAxesScaledByItsRange) {
    // Offsets beyond the range are shortened along their own direction, not per axis: (300, 400) /
    // 100 = (3, 4) has length 5 and becomes (0.6, 0.8), where clamping each axis would give (1,
    // 1).
    const DragCase cases[] = {
        {{50, 0}, {0.5f, 0.0f}},    {{0, -25}, {0.0f, -0.25f}},
        {{-30, 40}, {-0.3f, 0.4f}}, {{300, 0}, {1.0f, 0.0f}}, // held at full deflection
        {{300, 400}, {0.6f, 0.8f}},                           // limited to length 1, direction kept
        {{3, 4}, {0.03f, 0.04f}},                             // small moves count (no drag threshold)
    };
    for (const DragCase& c : cases) {
        ui.PointerDown(1, centre);
        ui.PointerMove(1, centre + c.offset);
        EXPECT_NEAR(stick->value().x, c.axes.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->value().y, c.axes.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        // Releasing ends the drag, so the next case starts from a fresh press by the same finger.
        ui.PointerUp(1, centre + c.offset);
        EXPECT_EQ(stick->value(), Vec2(0.0f));
    }
}

TEST_F(OnScreenControlsTest, TheStickFeedsTheNamedAxesWhileHeld) {
    // The press lands 20 units above the centre on purpose. Vertical must still end at 0, which
    // shows that deflection is measured from the stick's centre; measured from the press point it
    // would be -0.2.
    ui.PointerDown(0, centre + Vec2(0, 20));
    ui.PointerMove(0, centre + Vec2(-80, 0));
    tw.Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.8f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-5f);
    ui.PointerUp(0, centre + Vec2(-80, 0));
    tw.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(OnScreenControlsTest, TwoFingersWorkTwoSticksAtOnce) {
    auto& look = Element("Right Stick", Vec2(1600, 300), Vec2(300, 300)).AddComponent<OnScreenJoystick>();
    // Separate axis names keep the two sticks from feeding the same axes.
    look.SetAxisNames("Look Horizontal", "Look Vertical");
    look.SetMovementRange(100.0f);
    ui.PointerDown(0, centre);
    ui.PointerDown(1, Vec2(1600, 300));
    ui.PointerMove(0, centre + Vec2(0, 100));
    ui.PointerMove(1, Vec2(1650, 300));
    tw.Step();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Look Horizontal"), 0.5f, 1e-5f);
}

TEST_F(OnScreenControlsTest, DeactivatingAHeldStickReleasesItsAxes) {
    ui.PointerDown(0, centre + Vec2(60, 0));
    // No PointerUp is sent, so deactivation alone has to let go of the stick.
    stick->gameObject().SetActive(false);
    tw.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(OnScreenControlsTest, AnOnScreenButtonHoldsItsNamedButtonAndItsButtonStillClicks) {
    GameObject& jump = Element("Jump", Vec2(1700, 600), Vec2(120, 120));
    jump.AddComponent<OnScreenButton>().SetButtonName("Jump");
    int clicks = 0;
    jump.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    ui.PointerDown(2, Vec2(1700, 600));
    tw.Step();
    // GetButtonDown holds for just the first step after the press, while GetButton lasts until the
    // release has been stepped.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    tw.Step();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    ui.PointerUp(2, Vec2(1700, 600));
    tw.Step();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(clicks, 1);
}
