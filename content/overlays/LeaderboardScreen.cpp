/*
 * Builds one panel with two views: a table of ranked lines with the player's line below, and a
 * list with an entry for each leaderboard id. The table has a fixed number of lines, while the
 * list follows the ids passed in and squeezes its entries when they would overrun its height.
 * Everything made is stored in the overlay component, which gets the lines, entries, views and
 * colours as pointers and values. Element names must match the layout and the binding table.
 */
#include "content/overlays/LeaderboardScreen.h"

#include <algorithm>

#include "content/ui/Layout.h"
#include "content/ui/Layouts.h"
#include "content/ui/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LeaderboardOverlay.h"

namespace content {
namespace {

constexpr const char* LEADERBOARD_ROW = "Leaderboard Row";
constexpr const char* ENTRY = "Leaderboard Entry";

// Rows with an empty element name the template's own root: the line's root must carry an Image and
// the entry's root a Button, which the code below fetches from the root object.
constexpr UiBinding LEADERBOARD_BINDINGS[] = {
    {LeaderboardScreen::LAYOUT, "", "Leaderboard Overlay", UiNeed::Object},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard Title", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard Close Button", UiNeed::Button},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard List Button", UiNeed::Button},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard Table", UiNeed::Object},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard List", UiNeed::Object},
    {LeaderboardScreen::LAYOUT, "", "Leaderboard Status", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, LEADERBOARD_ROW, "", UiNeed::Image},
    {LeaderboardScreen::LAYOUT, LEADERBOARD_ROW, "Rank", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, LEADERBOARD_ROW, "Name", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, LEADERBOARD_ROW, "Score", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, ENTRY, "", UiNeed::Button},
    {LeaderboardScreen::LAYOUT, ENTRY, "Title", UiNeed::Text},
    {LeaderboardScreen::LAYOUT, ENTRY, "Standing", UiNeed::Text},
};

// Line index of ROWS is the player's own, below the table.
LeaderboardOverlayRow MakeRow(const LayoutView& panel, engine::Transform& table, const std::string& which, int index) {
    const LayoutView line = panel.Make(LEADERBOARD_ROW, table, {{"row", which}}, index, LeaderboardScreen::ROWS + 1);
    LeaderboardOverlayRow row;
    row.root = &line.root();
    row.background = line.root().GetComponent<engine::Image>();
    row.rank = &line.Get<engine::Text>("Rank");
    row.name = &line.Get<engine::Text>("Name");
    row.score = &line.Get<engine::Text>("Score");
    return row;
}

// Entries of fewer boards than fill the list keep the layout's height; more boards share the list's height,
// each entry shorter by the same factor (its texts keep their size).
void FitHeight(engine::GameObject& entry, float factor) {
    if (factor >= 1.0f) return;
    // Each direct child has its height and its vertical offset scaled together, so the parts keep
    // their relative places inside the shorter entry. Widths and horizontal offsets stay as the
    // layout set them.
    for (engine::Transform* t : entry.transform().children()) {
        engine::RectTransform* part = t->gameObject().GetComponent<engine::RectTransform>();
        part->SetSizeDelta({part->sizeDelta().x, part->sizeDelta().y * factor});
        part->SetAnchoredPosition({part->anchoredPosition().x, part->anchoredPosition().y * factor});
    }
    engine::RectTransform* rect = entry.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y * factor});
}

} // namespace

std::span<const UiBinding> LeaderboardScreen::Bindings() { return LEADERBOARD_BINDINGS; }

LeaderboardOverlay& LeaderboardScreen::Build(const UiKit& kit, engine::Transform& canvas,
                                             const std::vector<std::string>& leaderboardIds) {
    const LayoutView view = kit.Build(LAYOUT, canvas);
    LeaderboardOverlay& overlay = view.Object("Leaderboard Overlay").AddComponent<LeaderboardOverlay>();
    overlay.titleText = &view.Get<engine::Text>("Leaderboard Title");
    overlay.closeButton = &view.Get<engine::Button>("Leaderboard Close Button");
    overlay.listButton = &view.Get<engine::Button>("Leaderboard List Button");

    // One board: the best players, and the player's own line below them.
    engine::Transform& table = view.Object("Leaderboard Table").transform();
    for (int i = 0; i < ROWS; ++i) overlay.rows.push_back(MakeRow(view, table, "Row " + engine::Format::Int(i + 1), i));
    overlay.playerRow = MakeRow(view, table, "Player Row", ROWS);
    overlay.boardView = &table.gameObject();

    // Every board: one entry each, as many as fit the list.
    engine::GameObject& list = view.Object("Leaderboard List");
    const LayoutElement& entry = kit.layouts().Get(LAYOUT).templates.at(ENTRY);
    // The layout's downward step is negative, so it is negated; without a step the pitch is the
    // entry's height and the gap below becomes 0.
    const float pitch = entry.spacing ? -entry.spacing->y : entry.size.y;
    const float gap = pitch - entry.size.y;
    const int count = static_cast<int>(leaderboardIds.size());
    const float room = list.GetComponent<engine::RectTransform>()->sizeDelta().y - gap;
    // With entries 100 high, a step of -110 and a list 560 high, pitch is 110, gap 10 and room
    // 550. Five boards need 550, so fit is 1; ten need 1100, so fit is 0.5 and the height below is
    // 55 - 10 = 45. The check on count avoids dividing by zero when there are no boards.
    const float fit = count > 0 ? std::min(1.0f, room / (pitch * static_cast<float>(count))) : 1.0f;
    // A shorter pitch keeps the same gap between entries.
    const float height = pitch * fit - gap;
    for (int i = 0; i < count; ++i) {
        const LayoutView e = view.Make(ENTRY, list.transform(), {{"n", engine::Format::Int(i + 1)}}, i, count);
        engine::RectTransform* rect = e.root().GetComponent<engine::RectTransform>();
        // Positions shrink by fit but heights by height / entry.size.y, a smaller factor whenever
        // there is a gap to preserve. In the example above that is 0.5 against 0.45: entries start
        // 55 apart, are 45 high and stay 10 apart.
        rect->SetAnchoredPosition(rect->anchoredPosition() * fit);
        FitHeight(e.root(), height / entry.size.y);
        LeaderboardOverlayEntry made;
        made.button = e.root().GetComponent<engine::Button>();
        made.title = &e.Get<engine::Text>("Title");
        made.standing = &e.Get<engine::Text>("Standing");
        overlay.entries.push_back(made);
    }
    // Copied in the order the entries were made, so entries[i] belongs to leaderboardIds[i]; the
    // two must stay the same length and order.
    overlay.leaderboardIds = leaderboardIds;
    overlay.listView = &list;

    overlay.statusText = &view.Get<engine::Text>("Leaderboard Status");
    overlay.rowColour = kit.Colour("row");
    overlay.textColour = kit.Colour("text");
    overlay.highlightColour = kit.Colour("cyan");
    overlay.highlightTextColour = kit.Colour("ink");
    return overlay;
}

} // namespace content
