/*
 * Builds the achievements panel: a title bar, a clipped scrolling list and a status line. A fixed
 * pool of rows is made up front by MakeRow, each empty and hidden, and the AchievementsOverlay
 * component on the backdrop receives them with the scroll view, the texts and the colours. No
 * achievement data is read here; the code supplies the widgets to be filled. The panel is inactive
 * when Build returns.
 */
#include "content/overlays/AchievementsScreen.h"

#include <string>

#include "content/overlays/OverlayStyle.h"
#include "content/overlays/OverlayWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/AchievementsOverlay.h"
#include "game/ui/AchievementsOverlayIcon.h"

namespace content {
namespace {

using engine::Vec2;
using S = OverlayStyle;

constexpr float LIST_WIDTH = 1420.0f;
constexpr float LIST_HEIGHT = 700.0f;
constexpr float ROW_HEIGHT = 92.0f;
// Distance from one row's top to the next; less the row height of 92 it leaves a gap of 8 units.
constexpr float ROW_PITCH = 100.0f;

// The index sets both the object name, counted from 1, and the place in the list: index 3 is
// "Achievement 4", 300 units below the top. The returned struct holds pointers into the scene and
// does not own the widgets.
AchievementsOverlayRow MakeRow(engine::Transform& content, int index) {
    AchievementsOverlayRow row;
    engine::Image& strip = OverlayWidgets::Image(content, "Achievement " + std::to_string(index + 1), S::ROW_LOCKED,
                                                 {LIST_WIDTH, ROW_HEIGHT});
    // Lines hang from the top of the scrolling content.
    strip.rectTransform()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {LIST_WIDTH, ROW_HEIGHT},
                               {0.0f, -ROW_PITCH * static_cast<float>(index)});
    row.root = &strip.gameObject();
    row.background = &strip;
    engine::Transform& t = strip.transform();

    // The badge is centred 56 units in from the strip's left edge, at -710 + 56 = -654. Being 72
    // wide, it leaves a margin of 20.
    engine::RectTransform& badge = OverlayWidgets::Rect(t, "Badge", {72.0f, 72.0f}, {-LIST_WIDTH * 0.5f + 56.0f, 0.0f});
    row.icon = &badge.gameObject().AddComponent<AchievementsOverlayIcon>();
    row.icon->SetRaycastTarget(false);
    row.icon->unlockedColour = S::GOLD;
    row.icon->markColour = S::INK;

    // The name and description span x -610 to 150, starting just right of the badge. The state,
    // bar and percentage keep to the right of 170, so a wider text column would run into them.
    row.name = &OverlayWidgets::Label(t, "Name", "", 38.0f, S::TEXT, {760.0f, 46.0f}, {-230.0f, 18.0f},
                                      engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    row.description = &OverlayWidgets::Label(t, "Description", "", S::SMALL_SIZE, S::TEXT_DIM, {760.0f, 36.0f},
                                             {-230.0f, -22.0f}, engine::TextAnchor::MiddleLeft);
    row.state = &OverlayWidgets::Label(t, "State", "", S::SMALL_SIZE, S::TEXT, {520.0f, 40.0f}, {430.0f, 18.0f},
                                       engine::TextAnchor::MiddleRight);
    row.progressFill = &OverlayWidgets::Bar(t, "Progress", S::TRACK, S::GREEN, {380.0f, 14.0f}, {360.0f, -22.0f});
    row.progress = &OverlayWidgets::Label(t, "Percent", "", 26.0f, S::TEXT_DIM, {120.0f, 36.0f}, {630.0f, -22.0f},
                                          engine::TextAnchor::MiddleRight);
    // A row stays hidden until it has something to show, so unused rows of the pool leave no empty
    // strips.
    strip.gameObject().SetActive(false);
    return row;
}

} // namespace

AchievementsOverlay& AchievementsScreen::Build(engine::Transform& canvas) {
    engine::Image& backdrop = OverlayWidgets::Backdrop(canvas, "Achievements Overlay", S::BACKDROP);
    engine::GameObject& panel = backdrop.gameObject();
    AchievementsOverlay& overlay = panel.AddComponent<AchievementsOverlay>();

    engine::Image& box = OverlayWidgets::Box(panel.transform(), "Achievements Panel", S::PANEL_SIZE, Vec2(0.0f));
    engine::Transform& t = box.transform();
    OverlayWidgets::Label(t, "Achievements Title", "Achievements", S::TITLE_SIZE, S::TEXT, {880.0f, 96.0f},
                          {0.0f, 405.0f}, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    overlay.summaryText =
        &OverlayWidgets::Label(t, "Achievements Summary", "", S::SMALL_SIZE, S::GOLD, {880.0f, 40.0f}, {0.0f, 345.0f});
    overlay.closeButton =
        &OverlayWidgets::Button(t, "Achievements Close Button", "Close", S::CORNER_BUTTON, {600.0f, 405.0f}, S::BUTTON);

    // The list: a clipped viewport whose clear image takes the drags, over content as tall as the lines.
    engine::Image& viewport =
        OverlayWidgets::Image(t, "Achievements List", S::CLEAR, {LIST_WIDTH, LIST_HEIGHT}, {0.0f, -45.0f});
    // Rows cover the viewport with gaps between them; the clear image lets a drag that starts in a
    // gap still reach the list.
    viewport.SetRaycastTarget(true);
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = OverlayWidgets::Rect(viewport.transform(), "Content", Vec2(0.0f));
    // Anchored across the viewport's top edge with a width offset of zero, so it takes the
    // viewport's width. The pivot at the top makes the content grow downwards when its height
    // changes, which keeps the first row in place.
    content.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, LIST_HEIGHT}, Vec2(0.0f));
    engine::ScrollRect& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    overlay.scroll = &scroll;
    // The overlay gets the same spacing the rows were placed with; a height worked out from any
    // other value would not match them.
    overlay.rowPitch = ROW_PITCH;
    // Sixteen rows at this pitch need 1600 units, while the content starts at the viewport's 700.
    // Its height has to be raised before the lower rows can be scrolled to.
    for (int i = 0; i < ROWS; ++i) overlay.rows.push_back(MakeRow(content.transform(), i));

    // Shares the list's centre and is created after it, so a message appears over the middle of
    // the list.
    overlay.statusText = &OverlayWidgets::Label(t, "Achievements Status", "", S::BODY_SIZE, S::TEXT_DIM,
                                                {1200.0f, 60.0f}, {0.0f, -45.0f});
    overlay.lockedColour = S::ROW_LOCKED;
    overlay.unlockedColour = S::ROW_UNLOCKED;
    panel.SetActive(false);
    return overlay;
}

} // namespace content
