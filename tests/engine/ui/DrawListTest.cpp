/*
 * Checks what the interface hands to the renderer and what pointers hit. Tests build canvases and
 * elements, call ui.BuildDrawList() directly or step the whole world, then read vertices and
 * commands from ui.drawList() and compare them with Raycast or Tap. Positions are set in canvas
 * units and come out in screen pixels, so several expectations carry the scale between the two.
 * Two tests attach a RenderModule to supply the camera and viewport, and another counts
 * allocations over steady frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocCounter.h"

using namespace engine;

namespace {

/// Draws one bar per entry, like the enemy health bars: quads from fixed storage, rebuilt every frame.
struct Bars : Graphic {
    std::vector<Vec2> anchors;
    // Share of the bar that is filled, from 0 to 1; it scales the foreground's width of 46 units.
    float fill = 1.0f;
    // Marks the mesh stale on every frame step, so that changes to anchors or fill, which are
    // plain fields, show up without a setter.
    void OnFrameStep() override { SetVerticesDirty(); }
    // Emits two rectangles, 8 vertices, per anchor: a black one of 50 by 8 units, then a red one
    // inset by 2 on each side. The order matters, since later quads cover earlier ones.
    void OnPopulateMesh(VertexHelper& vh) override {
        for (const Vec2& p : anchors) {
            vh.AddRect(p - Vec2(25, 4), p + Vec2(25, 4), Vec4(0, 0, 0, 1));
            vh.AddRect(p - Vec2(23, 2), Vec2(p.x - 23 + 46 * fill, p.y + 2), Vec4(1, 0, 0, 1));
        }
    }
};

class DrawListTest : public uitest::UiTest {
  protected:
    /// Colour of the last-drawn vertex inside a screen point's quad (what the player sees on top).
    static Vec4 TopColourAt(const UiDrawList& dl, Vec2 p) {
        // Walks the quads in drawing order and lets each hit overwrite the one before, so the last
        // one wins. Vertices i and i + 2 are taken as the lower and upper corners, which holds for
        // upright rectangles only. A point that no quad covers gives all zeros.
        Vec4 c(0.0f);
        for (std::size_t i = 0; i + 3 < dl.vertices.size(); i += 4)
            if (p.x >= dl.vertices[i].pos.x && p.x <= dl.vertices[i + 2].pos.x && p.y >= dl.vertices[i].pos.y &&
                p.y <= dl.vertices[i + 2].pos.y)
                c = dl.vertices[i].color;
        return c;
    }
};

} // namespace

TEST_F(DrawListTest, HigherSortingOrderDrawsOnTopAndTakesThePointer) {
    GameObject& overlayObject = tw->CreateObject("Overlay");
    overlayObject.AddComponent<RectTransform>();
    overlayObject.AddComponent<Canvas>().SetSortingOrder(5);
    Element("Back", Vec2(500, 500), Vec2(100, 100)).GetComponent<Image>()->SetColor(Vec4(0, 0, 1, 1));
    GameObject& front = Element("Front", Vec2(500, 500), Vec2(100, 100), nullptr);
    // Passing false keeps the local values instead of the world position. The rectangle is then
    // set afresh against the overlay canvas, so both elements cover the same area around (500,
    // 500).
    front.transform().SetParent(&overlayObject.transform(), false);
    front.GetComponent<Image>()->SetColor(Vec4(0, 1, 0, 1));
    front.GetComponent<RectTransform>()->Set(Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(100, 100), Vec2(500, 500));

    ui.BuildDrawList();
    EXPECT_EQ(TopColourAt(ui.drawList(), Vec2(500, 500)), Vec4(0, 1, 0, 1));
    EXPECT_EQ(ui.Raycast(Vec2(500, 500)), &front);
    // 10 now exceeds the overlay's 5, so the order flips without either element changing.
    canvas->SetSortingOrder(10);
    ui.BuildDrawList();
    EXPECT_EQ(TopColourAt(ui.drawList(), Vec2(500, 500)), Vec4(0, 0, 1, 1));
}

TEST_F(DrawListTest, AMaskClipsDrawingAndPointers) {
    GameObject& view = Element("View", Vec2(500, 500), Vec2(200, 200));
    view.AddComponent<RectMask>();
    int clicks = 0;
    GameObject& wide = Element("Wide", Vec2(0.0f), Vec2(1000, 50), &view);
    wide.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    ui.BuildDrawList();
    const UiDrawList& dl = ui.drawList();
    ASSERT_EQ(dl.commands.size(), 1u); // view and child share texture and clip
    // The mask is 200 wide and centred on x = 500, so it spans 400 to 600. Of the two taps below,
    // 800 falls outside this range and 550 inside.
    EXPECT_FLOAT_EQ(dl.commands[0].clip.x, 400.0f);
    EXPECT_FLOAT_EQ(dl.commands[0].clip.width, 200.0f);
    ui.Tap(Vec2(800, 500)); // on the child's rectangle but outside the mask
    EXPECT_EQ(clicks, 0);
    ui.Tap(Vec2(550, 500));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrawListTest, AWorldSpaceCanvasFollowsItsProjectedPointAndHidesBehindTheCamera) {
    GameObject& marker = tw->CreateObject("Marker");
    marker.AddComponent<RectTransform>().SetSizeDelta(Vec2(40, 20));
    marker.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
    Element("Dot", Vec2(20, 10), Vec2(40, 20), nullptr).transform().SetParent(&marker.transform(), false);
    marker.transform().SetPosition(Vec3(1, 2, 3));
    Vec3 seen(0.0f);
    bool inFront = true;
    // Stands in for a camera: it records the world point it is asked about and puts it at (300,
    // 200). Since inFront is captured by reference, changing it later hides the marker without
    // installing a new projector.
    ui.SetWorldToScreen([&](const Vec3& w, Vec2& s) {
        seen = w;
        s = Vec2(300, 200);
        return inFront;
    });
    ui.BuildDrawList();
    EXPECT_EQ(seen, Vec3(1, 2, 3));
    // Finds the horizontal extent of all vertices. The marker is 40 wide, so around x = 300 it
    // must reach from 280 to 320.
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : ui.drawList().vertices) {
        lo = std::min(lo, v.pos.x);
        hi = std::max(hi, v.pos.x);
    }
    EXPECT_FLOAT_EQ(lo, 280.0f); // centred on the point
    EXPECT_FLOAT_EQ(hi, 320.0f);
    inFront = false;
    ui.BuildDrawList();
    EXPECT_TRUE(ui.drawList().vertices.empty());
}

TEST_F(DrawListTest, AGraphicFillsItsOwnQuadsInCanvasUnits) {
    GameObject& o = tw->CreateObject("Bars", &canvasObject->transform());
    // Stretches the graphic over the whole canvas with its pivot at the lower left, so the anchors
    // given below can be read as canvas coordinates.
    o.AddComponent<RectTransform>().Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    Bars& bars = o.AddComponent<Bars>();
    bars.SetRaycastTarget(false);
    bars.anchors = {Vec2(100, 100), Vec2(400, 300)};
    bars.fill = 0.5f;
    ui.SetScreenSize(Vec2(960, 540)); // half the reference: everything at half size on screen
    tw.Step();
    const UiDrawList& dl = ui.drawList();
    ASSERT_EQ(dl.vertices.size(), 16u);
    // Vertices 0 to 3 are the first bar's background, so the foreground starts at 4. Its lower
    // left is (100 - 23, 100 - 2) = (77, 98), halved to (38.5, 49).
    EXPECT_EQ(dl.vertices[4].pos, Vec2(38.5f, 49.0f)); // first foreground quad, lower left
    // With fill 0.5 the right edge is 100 - 23 + 46 * 0.5 = 100, halved to 50; the top is 102,
    // halved to 51.
    EXPECT_EQ(dl.vertices[6].pos, Vec2(50.0f, 51.0f)); // upper right: half the inset width
    EXPECT_EQ(ui.Raycast(Vec2(50, 50)), nullptr);      // the bars never block the controls
}

TEST_F(DrawListTest, SteadyInterfaceFramesAllocateNothing) {
    GameObject& o = tw->CreateObject("Bars", &canvasObject->transform());
    o.AddComponent<RectTransform>().StretchToParent();
    Bars& bars = o.AddComponent<Bars>();
    for (int i = 0; i < 256; ++i) bars.anchors.push_back(Vec2(7 * i, 3 * i));
    for (int i = 0; i < 20; ++i) Element("Button", Vec2(90 * i, 1000), Vec2(80, 60)).AddComponent<Button>();
    tw.Step(30); // warm-up grows the buffers once
    voltrun::AllocCounter::Start();
    for (int i = 0; i < 120; ++i) {
        // The fill changes from frame to frame, so the mesh really is rebuilt with new contents
        // while the number of quads stays the same.
        bars.fill = static_cast<float>(i % 10) / 10.0f;
        ui.PointerDown(0, Vec2(300, 300));
        ui.PointerMove(0, Vec2(310 + i, 300));
        tw.Step();
        ui.PointerUp(0, Vec2(310 + i, 300));
    }
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    // Each of the 256 bars has 8 vertices and each of the 20 buttons 4, 2128 in all, which shows
    // that the counted frames listed the full interface.
    EXPECT_EQ(ui.drawList().vertices.size(), 256u * 8u + 20u * 4u);
}

TEST_F(DrawListTest, WithoutAProjectorMarkersFollowTheMainCameraAndTheRenderersViewport) {
    RenderModule render;
    tw->AddModule(&render);
    render.SetViewportSize(1280, 720);
    GameObject& cam = tw->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();

    GameObject& marker = tw->CreateObject("Marker");
    marker.AddComponent<RectTransform>().SetSizeDelta(Vec2(40, 20));
    marker.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
    Element("Dot", Vec2(20, 10), Vec2(40, 20), nullptr).transform().SetParent(&marker.transform(), false);
    marker.transform().SetPosition(Vec3(0, 0, 10)); // straight ahead: the middle of the view

    tw.Step();
    // The interface takes its screen size from the module's viewport; the test never calls
    // ui.SetScreenSize.
    EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
    const Vec2 centre = marker.GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_TRUE(marker.GetComponent<Canvas>()->isVisible());

    marker.transform().SetPosition(Vec3(0, 0, -10)); // behind the camera
    tw.Step();
    EXPECT_FALSE(marker.GetComponent<Canvas>()->isVisible());
    // The module is a local of this test and dies before the fixture does, so the world must drop
    // its pointer first.
    tw->RemoveModule(&render);
}

TEST_F(DrawListTest, AGraphicFadedOutAllTheWayIsLeftOutButStillTakesThePointer) {
    GameObject& fade = Element("Fade", Vec2(500, 500), Vec2(1000, 1000));
    Image& image = *fade.GetComponent<Image>();
    image.SetColor(Vec4(0, 0, 0, 0));
    ui.BuildDrawList();
    EXPECT_TRUE(ui.drawList().vertices.empty());
    // Being left out of the drawing does not affect hits, so an invisible full-size element still
    // catches the pointer.
    EXPECT_EQ(ui.Raycast(Vec2(500, 500)), &fade);

    // The least bit of alpha draws it again, and so does a tint that does not hide it.
    image.SetColor(Vec4(0, 0, 0, 0.01f));
    ui.BuildDrawList();
    EXPECT_EQ(ui.drawList().vertices.size(), 4u);
    // The colour's alpha is still 0.01 here; a tint with zero alpha is enough on its own to leave
    // the graphic out.
    image.SetTint(Vec4(1, 1, 1, 0));
    ui.BuildDrawList();
    EXPECT_TRUE(ui.drawList().vertices.empty());
}

// A headless run that will draw nothing builds no draw list and gathers no renderers, yet the interface is laid
// out as before: world markers follow the camera, whose size follows the viewport, and pointers find elements.
TEST_F(DrawListTest, WhenNothingWillBeDrawnTheInterfaceIsStillLaidOutButNotListed) {
    RenderModule render;
    tw->AddModule(&render);
    render.SetGatherWhileHeadless(false);
    render.SetViewportSize(1280, 720);
    GameObject& cam = tw->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& marker = tw->CreateObject("Marker");
    marker.AddComponent<RectTransform>().SetSizeDelta(Vec2(40, 20));
    marker.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
    Element("Dot", Vec2(20, 10), Vec2(40, 20), nullptr).transform().SetParent(&marker.transform(), false);
    marker.transform().SetPosition(Vec3(0, 0, 10));
    GameObject& button = Element("Button", Vec2(500, 500), Vec2(100, 100));

    tw.Step();
    EXPECT_FALSE(render.willDraw());
    EXPECT_TRUE(ui.drawList().vertices.empty());
    EXPECT_EQ(render.visibleCount(), 0);
    // The camera gets the viewport's width even though nothing is gathered. The marker's
    // projection below depends on it.
    EXPECT_EQ(camera.pixelWidth(), 1280);
    EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
    const Vec2 centre = marker.GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    // The reference is 1920 by 1080, so at 1280 by 720 the button at 500 canvas units is not at
    // pixel 500. Its centre is therefore read from its laid-out rectangle.
    const Vec2 onButton = button.GetComponent<RectTransform>()->screenRect().center();
    EXPECT_EQ(ui.Raycast(onButton), &button);

    // Gathering again: the same interface is listed.
    render.SetGatherWhileHeadless(true);
    tw.Step();
    EXPECT_TRUE(render.willDraw());
    // One quad for the dot and one for the button, 4 vertices each.
    EXPECT_EQ(ui.drawList().vertices.size(), 8u);
    tw->RemoveModule(&render);
}
