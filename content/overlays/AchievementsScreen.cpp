/*
 * Assembles the achievements panel from its layout and hands back the overlay component with its
 * pointers, colours and row step filled in. The layout supplies the elements, and the code adds
 * what it lacks: the clipping mask, the scrolling and the badge icons. Elements are found by name,
 * so a rename has to be made in the layout, the binding table and the building code together. The
 * overlay keeps plain pointers into the panel's own objects.
 */
#include "content/overlays/AchievementsScreen.h"

#include <string>

#include "content/ui/Layout.h"
#include "content/ui/Layouts.h"
#include "content/ui/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/AchievementsOverlay.h"
#include "game/ui/AchievementsOverlayIcon.h"

namespace content {
namespace {

constexpr const char* ACHIEVEMENT_ROW = "Achievement Row";

// Columns are layout file, template, element and the kind needed. An empty template means the
// panel itself, and an empty element means the template's root. The list is asked for as an Image,
// though Build takes only its object, because that image receives the drags.
constexpr UiBinding ACHIEVEMENTS_BINDINGS[] = {
    {AchievementsScreen::LAYOUT, "", "Achievements Overlay", UiNeed::Object},
    {AchievementsScreen::LAYOUT, "", "Achievements Summary", UiNeed::Text},
    {AchievementsScreen::LAYOUT, "", "Achievements Close Button", UiNeed::Button},
    {AchievementsScreen::LAYOUT, "", "Achievements List", UiNeed::Image},
    {AchievementsScreen::LAYOUT, "", "Achievements List/Content", UiNeed::Object},
    {AchievementsScreen::LAYOUT, "", "Achievements Status", UiNeed::Text},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "", UiNeed::Image},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "Badge", UiNeed::Object},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "Name", UiNeed::Text},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "Description", UiNeed::Text},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "State", UiNeed::Text},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "Progress", UiNeed::Image},
    {AchievementsScreen::LAYOUT, ACHIEVEMENT_ROW, "Percent", UiNeed::Text},
};

AchievementsOverlayRow MakeRow(const UiKit& kit, const LayoutView& panel, engine::Transform& content, int index) {
    // The index counts from 0 but the text put in for "n" counts from 1, so index 0 makes line
    // "1".
    const LayoutView line = panel.Make(ACHIEVEMENT_ROW, content, {{"n", engine::Format::Int(index + 1)}}, index, 1);
    AchievementsOverlayRow row;
    row.root = &line.root();
    row.background = line.root().GetComponent<engine::Image>();
    // The layout gives the badge only as a bare object, hence its Object binding; the graphic that
    // draws it and its colours come from here.
    row.icon = &line.Object("Badge").AddComponent<AchievementsOverlayIcon>();
    row.icon->SetRaycastTarget(false);
    row.icon->unlockedColour = kit.Colour("gold");
    row.icon->markColour = kit.Colour("ink");
    row.name = &line.Get<engine::Text>("Name");
    row.description = &line.Get<engine::Text>("Description");
    row.state = &line.Get<engine::Text>("State");
    row.progressFill = &line.Get<engine::Image>("Progress");
    row.progress = &line.Get<engine::Text>("Percent");
    return row;
}

} // namespace

std::span<const UiBinding> AchievementsScreen::Bindings() { return ACHIEVEMENTS_BINDINGS; }

AchievementsOverlay& AchievementsScreen::Build(const UiKit& kit, engine::Transform& canvas) {
    const LayoutView view = kit.Build(LAYOUT, canvas);
    engine::GameObject& panel = view.Object("Achievements Overlay");
    // Built hidden: the overlay's component wakes when the services first show it.
    AchievementsOverlay& overlay = panel.AddComponent<AchievementsOverlay>();
    overlay.summaryText = &view.Get<engine::Text>("Achievements Summary");
    overlay.closeButton = &view.Get<engine::Button>("Achievements Close Button");

    // The list: a clipped viewport whose clear image takes the drags, over content as tall as the lines.
    engine::GameObject& viewport = view.Object("Achievements List");
    viewport.AddComponent<engine::RectMask>();
    engine::RectTransform& content = *view.Object("Achievements List/Content").GetComponent<engine::RectTransform>();
    engine::ScrollRect& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    overlay.scroll = &scroll;
    // One line below the last: the step the layout gives the copies of its line.
    const LayoutElement& row = kit.layouts().Get(LAYOUT).templates.at(ACHIEVEMENT_ROW);
    // Layout steps run downwards and are negative, so the sign is turned to get a positive
    // distance: a step of -90 gives 90. A template without a step falls back to its own height,
    // which puts the lines edge to edge.
    overlay.rowPitch = row.spacing ? -row.spacing->y : row.size.y;
    // The full set of lines is made up front, whatever the number of achievements, so Build needs
    // no achievement data; rows[i] is line i in the content.
    for (int i = 0; i < ROWS; ++i) overlay.rows.push_back(MakeRow(kit, view, content.transform(), i));

    overlay.statusText = &view.Get<engine::Text>("Achievements Status");
    overlay.lockedColour = kit.Colour("row-locked");
    overlay.unlockedColour = kit.Colour("row-unlocked");
    return overlay;
}

} // namespace content
