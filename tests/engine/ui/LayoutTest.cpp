/*
 * Checks how canvas scale and RectTransform settings turn into rectangles. The first test varies
 * screen size and match and reads the canvas's scale and size; the others place nested rectangles
 * and compare canvasRect, screenRect and the local position. Rectangles are given by their
 * lower-left corner with y pointing up, and the fixture's 1920 by 1080 canvas is the basis of the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float factor;
    Vec2 size; // canvas units
};

class LayoutTest : public uitest::UiTest {};

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

} // namespace

TEST_F(LayoutTest, TheCanvasScalesWithTheScreenByItsMatch) {
    // At match 0.5 the factor is the geometric mean of the width and height ratios: 3840/1920 = 2
    // and 1080/1080 = 1 give sqrt(2). The canvas size is the screen divided by the factor, as in
    // 2400 / 1.25 = 1920.
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f, {1920, 1080}},
        {{1280, 720}, 0.5f, 2.0f / 3.0f, {1920, 1080}},
        {{2400, 1080}, 0.0f, 1.25f, {1920, 864}}, // match width
        {{2400, 1080}, 1.0f, 1.0f, {2400, 1080}}, // match height
        {{3840, 1080}, 0.5f, std::sqrt(2.0f), {3840 / std::sqrt(2.0f), 1080 / std::sqrt(2.0f)}},
    };
    for (const ScaleCase& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        ui.SetScreenSize(c.screen);
        ui.BuildDrawList();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.screen.x;
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f) << c.screen.x;
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f) << c.screen.x;
    }
}

TEST_F(LayoutTest, AnchorsPivotAndSizeDecideTheRectangle) {
    GameObject& panel = tw->CreateObject("Panel", &canvasObject->transform());
    auto& p = panel.AddComponent<RectTransform>();
    // Stretched over the right half with a 20-unit margin.
    p.Set(Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.5f), Vec2(-40, -40), Vec2(0.0f));
    // The anchors span x 960 to 1920 and the full height. The size is added to that span, so 960 -
    // 40 = 920 and 1080 - 40 = 1040, centred on (1440, 540).
    ExpectRect(p.canvasRect(), 980, 20, 920, 1040);

    GameObject& icon = tw->CreateObject("Icon", &panel.transform());
    auto& i = icon.AddComponent<RectTransform>();
    // Pinned to the panel's top-left corner, pivot at its own top-left, 10 units in.
    i.Set(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(100, 50), Vec2(10, -10));
    // The panel's top-left corner is (980, 1060). Moving by (10, -10) puts the icon's top-left at
    // (990, 1050), and its height of 50 puts the lower edge at 1000.
    ExpectRect(i.canvasRect(), 990, 1000, 100, 50);

    panel.transform().SetLocalScale(Vec3(0.5f, 0.5f, 1.0f)); // about the panel's pivot (1440, 540)
    ExpectRect(p.canvasRect(), 1210, 280, 460, 520);
    // A child shrinks about the panel's pivot, not its own: 1440 + (990 - 1440) * 0.5 = 1215 and
    // 540 + (1000 - 540) * 0.5 = 770.
    ExpectRect(i.canvasRect(), 1215, 770, 50, 25);

    ui.SetScreenSize(Vec2(960, 540)); // half-size screen: the same layout at half the pixels
    ui.BuildDrawList();
    ExpectRect(i.screenRect(), 607.5f, 385, 25, 12.5f);
}

TEST_F(LayoutTest, LocalPositionIsThePivotRelativeToTheParentsPivot) {
    GameObject& controls = tw->CreateObject("Controls", &canvasObject->transform());
    auto& parent = controls.AddComponent<RectTransform>();
    parent.StretchToParent();
    GameObject& stick = tw->CreateObject("Stick", &controls.transform());
    auto& s = stick.AddComponent<RectTransform>();
    s.Set(Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(300, 300), Vec2(0.0f)); // anchored at the lower left

    s.SetLocalPosition(Vec3(-671, 216, 5));
    EXPECT_NEAR(s.localPosition().x, -671.0f, 1e-3f);
    EXPECT_NEAR(s.localPosition().y, 216.0f, 1e-3f);
    EXPECT_EQ(s.localPosition().z, 5.0f);
    // The parent's pivot is the canvas centre (960, 540) while the anchor is the lower-left
    // corner, so the same point reads -671 locally and 289 from the anchor.
    EXPECT_NEAR(s.anchoredPosition().x, 960.0f - 671.0f, 1e-3f);
    EXPECT_NEAR(s.canvasRect().center().x, 960.0f - 671.0f, 1e-3f);
    EXPECT_NEAR(s.canvasRect().center().y, 540.0f + 216.0f, 1e-3f);
}
