/*
 * Checks a slider's value as it is set from code and by the pointer, together with the
 * notifications and child rectangles that follow from it. SetUp creates one slider 400 units wide,
 * centred on the screen, and records what its listener hears in a list. Pointer tests turn a
 * position along that width into a share of the value range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SliderTest : public uitest::UiTest {
  protected:
    Slider* slider = nullptr;
    std::vector<float> heard;
    void SetUp() override {
        slider = &Element("Volume", Vec2(960, 540), Vec2(400, 40)).AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
};

struct ValueCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

} // namespace

TEST_F(SliderTest, ValuesAreClampedToTheRangeAndRoundedWhenWhole) {
    const ValueCase cases[] = {
        {-80.0f, 0.0f, false, -35.01f, -35.01f}, {-80.0f, 0.0f, false, 12.0f, 0.0f},
        {-80.0f, 0.0f, false, -200.0f, -80.0f},  {0.0f, 10.0f, true, 3.4f, 3.0f},
        {0.0f, 10.0f, true, 3.6f, 4.0f},         {0.0f, 10.0f, true, 11.0f, 10.0f},
        {0.5f, 2.0f, false, 1.25f, 1.25f},
    };
    // One slider serves all cases, so settings carry over; each case therefore sets rounding and
    // both limits before the value. A value is rounded to the nearest whole number, 3.4 to 3 and
    // 3.6 to 4, and held inside the range.
    for (const ValueCase& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
}

TEST_F(SliderTest, ListenersHearOnlyRealChanges) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(2.0f); // clamped to 1
    slider->SetValue(5.0f); // still 1: no change
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValueFromThePointer) {
    slider->SetMinValue(-80.0f);
    slider->SetMaxValue(0.0f);
    // Starting silently at the minimum keeps this setup out of the list, which must hold only the
    // pointer's changes.
    slider->SetValueWithoutNotify(-80.0f);
    // The track spans x 760..1160.
    ui.PointerDown(0, Vec2(860, 540));
    // The press is 100 of 400 units along the track, a share of 0.25, so the value is -80 + 0.25 *
    // 80 = -60. The press alone sets it, without any drag.
    EXPECT_FLOAT_EQ(slider->value(), -60.0f);
    ui.PointerMove(0, Vec2(1060, 560));
    EXPECT_FLOAT_EQ(slider->value(), -20.0f);
    ui.PointerMove(0, Vec2(1500, 560)); // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    ui.PointerUp(0, Vec2(1500, 560));
    EXPECT_EQ(heard, (std::vector<float>{-60.0f, -20.0f, 0.0f}));
}

TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
    GameObject& fill = Element("Fill", Vec2(0.0f), Vec2(0.0f), &slider->gameObject());
    GameObject& handle = Element("Handle", Vec2(0.0f), Vec2(20, 40), &slider->gameObject());
    slider->SetFillRect(fill.GetComponent<RectTransform>());
    slider->SetHandleRect(handle.GetComponent<RectTransform>());
    // The fill has zero size and stretches between its anchors, so its edges are the anchors
    // themselves. At 0.75 its right edge, like the handle's centre, lies at 760 + 0.75 * 400 =
    // 1060.
    fill.GetComponent<RectTransform>()->SetAnchorMin(Vec2(0.0f, 0.0f));
    fill.GetComponent<RectTransform>()->SetAnchorMax(Vec2(1.0f, 1.0f));
    slider->SetValue(0.75f);
    const UiRect f = fill.GetComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(f.xMin(), 760.0f);
    EXPECT_FLOAT_EQ(f.xMax(), 1060.0f);
    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->canvasRect().center().x, 1060.0f);
}

TEST_F(SliderTest, ADisabledSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    ui.PointerDown(0, Vec2(1100, 540));
    ui.PointerUp(0, Vec2(1100, 540));
    // An enabled slider would have gone to (1100 - 760) / 400 = 0.85, so 0 shows that the press
    // had no effect.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}
