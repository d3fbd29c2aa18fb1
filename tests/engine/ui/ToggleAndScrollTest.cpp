/*
 * Checks toggles, toggle groups and horizontal scrolling through taps, drags and direct setter
 * calls. Elements come from the fixture, and listeners collect what was announced so it can be
 * compared with the final state. A toggle starts switched on, which decides the expected result of
 * the first tap. Scroll positions are normalized: 0 shows the start of the content and 1 its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ToggleAndScrollTest : public uitest::UiTest {};

} // namespace

TEST_F(ToggleAndScrollTest, ClickingAToggleFlipsItAndShowsItsCheck) {
    GameObject& o = Element("Labels", Vec2(300, 300), Vec2(60, 60));
    Toggle& toggle = o.AddComponent<Toggle>();
    // The check is centred over the toggle and has an image of its own, so the first tap hits a
    // point covered by both and must still flip the parent. By the second tap the check is hidden.
    GameObject& check = Element("Check", Vec2(0.0f), Vec2(40, 40), &o);
    toggle.SetGraphic(check.GetComponent<Image>());
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    ui.Tap(Vec2(300, 300));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());
    ui.Tap(Vec2(300, 300));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    // The silent setter must add nothing, so the list still holds just the two taps.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ToggleAndScrollTest, AGroupKeepsOneToggleOn) {
    auto& group = canvasObject->AddComponent<ToggleGroup>();
    Toggle& fps30 = Element("30", Vec2(300, 300), Vec2(60, 60)).AddComponent<Toggle>();
    Toggle& fps60 = Element("60", Vec2(500, 300), Vec2(60, 60)).AddComponent<Toggle>();
    // Toggles start on, so one is switched off before joining; otherwise the group would begin
    // with two on.
    fps30.SetIsOnWithoutNotify(false);
    fps30.SetGroup(&group);
    fps60.SetGroup(&group);
    ui.Tap(Vec2(300, 300));
    EXPECT_TRUE(fps30.isOn());
    EXPECT_FALSE(fps60.isOn());
    ui.Tap(Vec2(300, 300)); // the one that is on stays on
    EXPECT_TRUE(fps30.isOn());
    // Exclusivity also holds when a toggle is switched on from code instead of by a tap.
    fps60.SetIsOn(true);
    EXPECT_FALSE(fps30.isOn());
}

TEST_F(ToggleAndScrollTest, HorizontalScrollPositionIsSettableClampedAndDraggable) {
    // A 400-wide view over five 400-wide pages.
    GameObject& view = Element("Levels", Vec2(960, 540), Vec2(400, 300));
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Element("Pages", Vec2(0.0f), Vec2(2000, 300), &view);
    scroll.SetContent(content.GetComponent<RectTransform>());
    std::vector<float> heard;
    scroll.onValueChanged.AddListener([&](Vec2 p) { heard.push_back(p.x); });

    for (float target : {0.0f, 0.25f, 0.5f, 1.0f}) {
        scroll.SetHorizontalNormalizedPosition(target);
        EXPECT_NEAR(scroll.horizontalNormalizedPosition(), target, 1e-5f);
        const UiRect r = content.GetComponent<RectTransform>()->canvasRect();
        // The content can travel 2000 - 400 = 1600 units. At 0.25 its left edge lies 400 units
        // left of the view's, at x 360, which shows the second page.
        EXPECT_NEAR(r.xMin(), 760.0f - target * 1600.0f, 1e-2f); // the view's left edge is at 760
    }
    scroll.SetHorizontalNormalizedPosition(3.0f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-5f);

    scroll.SetHorizontalNormalizedPosition(0.5f);
    // The setter calls above may have notified the listener, so the list is emptied to leave only
    // what the drag reports.
    heard.clear();
    ui.PointerDown(0, Vec2(960, 540));
    // Content follows the finger, so dragging right lowers the position: 160 / 1600 = 0.1, and 0.5
    // becomes 0.4.
    ui.PointerMove(0, Vec2(1120, 560)); // 160 units right: 0.1 back towards the start
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.4f, 1e-5f);
    ui.PointerMove(0, Vec2(3000, 560)); // far past the start: held at 0
    ui.PointerUp(0, Vec2(3000, 560));
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.0f, 1e-5f);
    // This must stop the test on an empty list, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.0f, 1e-5f);
}
