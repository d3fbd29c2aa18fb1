/*
 * Checks when a button calls its listeners and how those listeners can be added and removed.
 * Clicks arrive by several routes: pointer calls on the UI, mouse state passed through the input
 * layer, a submit on the selected element, and a direct Click. The fixture supplies one button
 * with a counting listener, which the tests compare with listeners of their own.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct Panel {
    int plays = 0;
    void Play() { ++plays; }
};

class ButtonTest : public uitest::UiTest {
  protected:
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        // The position is the centre, so the button covers x from 400 to 600 and y from 260 to
        // 340. The hits and misses below depend on this.
        button = &Element("Play", Vec2(500, 300), Vec2(200, 80)).AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
};

} // namespace

TEST_F(ButtonTest, ATapCallsEveryListenerOnce) {
    int second = 0;
    button->onClick.AddListener([&] { ++second; });
    ui.Tap(Vec2(510, 290));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, MouseClickThroughTheInputLayerCallsListenersOnce) {
    input.SetMousePosition(Vec2(500, 300));
    input.SetMouseButton(0, true);
    // The press needs a step of its own, or the input layer would see just the released state. The
    // three steps after the release show that the click does not repeat.
    tw.Step();
    input.SetMouseButton(0, false);
    tw.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresEveryWayOfClicking) {
    button->SetInteractable(false);
    ui.Tap(Vec2(500, 300));
    button->Click();
    button->Select();
    ui.eventSystem().Submit();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    ui.Tap(Vec2(500, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonOnAnInactiveObjectDoesNotClick) {
    button->gameObject().SetActive(false);
    ui.Tap(Vec2(500, 300));
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemovedListenersAreNotCalled) {
    Panel panel;
    int other = 0;
    const ListenerId id = button->onClick.AddListener([&] { ++other; });
    // A member function is identified by the function and its object, so it can be removed without
    // keeping an id.
    button->onClick.AddListener<&Panel::Play>(&panel);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    EXPECT_TRUE(button->onClick.RemoveListener<&Panel::Play>(&panel));
    // The id is already gone, so a second removal reports false.
    EXPECT_FALSE(button->onClick.RemoveListener(id));
    button->Click();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(panel.plays, 0);
    EXPECT_EQ(clicks, 1);

    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AListenerRemovingItselfWhileClickedLeavesTheOthersRunning) {
    int later = 0;
    ListenerId self;
    int selfCalls = 0;
    // Captured by reference because the id is known only once AddListener has returned.
    self = button->onClick.AddListener([&] {
        ++selfCalls;
        button->onClick.RemoveListener(self);
        button->onClick.AddListener([&] { ++later; }); // first called by the next click
    });
    int last = 0;
    button->onClick.AddListener([&] { ++last; });
    button->Click();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(later, 0);
    button->Click();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick) {
    ui.PointerDown(0, Vec2(500, 300));
    ui.PointerMove(0, Vec2(900, 300));
    ui.PointerUp(0, Vec2(900, 300));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheTopmostElementTakesTheClick) {
    int coverClicks = 0;
    auto& cover = Element("Cover", Vec2(500, 300), Vec2(50, 50)).AddComponent<Button>();
    cover.onClick.AddListener([&] { ++coverClicks; });
    ui.Tap(Vec2(500, 300));
    // The cover spans x from 475 to 525, so a tap at 580 misses it but still hits the button
    // beneath.
    ui.Tap(Vec2(580, 300));
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheNextTapStillWorks) {
    button->onClick.AddListener([] { throw std::runtime_error("Broken handler"); });
    ui.Tap(Vec2(500, 300));
    ui.Tap(Vec2(500, 300));
    // The counting listener was added first, so it runs before the throw; the second count shows
    // that the exception did not leave the UI stuck.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(tw.log().Count("Broken handler"), 2);
}

TEST_F(ButtonTest, DraggingAScrollViewFromAButtonScrollsInsteadOfClicking) {
    GameObject& view = Element("View", Vec2(960, 540), Vec2(400, 200));
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Element("Content", Vec2(400, 0), Vec2(1200, 200), &view);
    scroll.SetContent(content.GetComponent<RectTransform>());
    // Brings the content's left end into view. The item's centre lies 200 units from that end,
    // which is the middle of the 400 wide view, so it can be tapped.
    scroll.SetHorizontalNormalizedPosition(0.0f);
    int itemClicks = 0;
    auto& item = Element("Item", Vec2(-400, 0), Vec2(100, 100), &content).AddComponent<Button>();
    item.onClick.AddListener([&] { ++itemClicks; });

    const Vec2 at = item.GetComponent<RectTransform>()->screenRect().center();
    ui.Tap(at);
    EXPECT_EQ(itemClicks, 1);

    // The same press that would click the item becomes a drag once it moves 100 units. The content
    // is 800 units wider than the view, so the position moves to 100 / 800 = 0.125.
    ui.PointerDown(3, at);
    ui.PointerMove(3, at - Vec2(100, 0));
    ui.PointerUp(3, at - Vec2(100, 0));
    EXPECT_EQ(itemClicks, 1);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 100.0f / 800.0f, 1e-4f);
}
