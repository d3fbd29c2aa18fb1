/*
 * Builds the leaderboard panel with two views in the same space: a table for one board and a list
 * with an entry per board. MakeRow makes the table's lines, including the player's own, and
 * MakeEntry the list's buttons. The LeaderboardOverlay component on the backdrop receives both
 * views, their widgets, the board ids and the colours. Texts for names, scores and standings start
 * empty, and the panel is inactive when Build returns.
 */
#include "content/overlays/LeaderboardScreen.h"

#include <algorithm>

#include "content/overlays/OverlayStyle.h"
#include "content/overlays/OverlayWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LeaderboardOverlay.h"

namespace content {
namespace {

using engine::Vec2;
using S = OverlayStyle;

constexpr float TABLE_WIDTH = 1380.0f;
constexpr float ROW_HEIGHT = 56.0f;
constexpr float ROW_PITCH = 62.0f;
constexpr float FIRST_ROW_Y = 250.0f;
// Measured in the panel, unlike FIRST_ROW_Y, which is measured in the table; the table's centre
// lies 40 units lower.
constexpr float PLAYER_ROW_Y = -400.0f;

// Column centres and widths across the table.
constexpr float RANK_X = -600.0f;
// With these centres and widths the rank spans -670 to -530, the name -510 to 290 and the score
// 330 to 670. All fit the table's half width of 690 and leave gaps between columns; headings and
// rows share the values, so they stay aligned.
constexpr float RANK_W = 140.0f;
constexpr float NAME_X = -110.0f;
constexpr float NAME_W = 800.0f;
constexpr float SCORE_X = 500.0f;
constexpr float SCORE_W = 340.0f;

// Used for the ranked lines and for the player's own, so both have the same columns. The row
// starts hidden with empty texts.
LeaderboardOverlayRow MakeRow(engine::Transform& parent, const std::string& name, float y) {
    LeaderboardOverlayRow row;
    engine::Image& strip = OverlayWidgets::Image(parent, name, S::ROW, {TABLE_WIDTH, ROW_HEIGHT}, {0.0f, y});
    row.root = &strip.gameObject();
    row.background = &strip;
    engine::Transform& t = strip.transform();
    row.rank = &OverlayWidgets::Label(t, "Rank", "", S::BODY_SIZE, S::TEXT, {RANK_W, ROW_HEIGHT}, {RANK_X, 0.0f},
                                      engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    row.name = &OverlayWidgets::Label(t, "Name", "", S::BODY_SIZE, S::TEXT, {NAME_W, ROW_HEIGHT}, {NAME_X, 0.0f},
                                      engine::TextAnchor::MiddleLeft);
    row.score = &OverlayWidgets::Label(t, "Score", "", S::BODY_SIZE, S::TEXT, {SCORE_W, ROW_HEIGHT}, {SCORE_X, 0.0f},
                                       engine::TextAnchor::MiddleRight, engine::Font::Style::Bold);
    strip.gameObject().SetActive(false);
    return row;
}

// Text boxes and offsets are shares of the entry's height, so both lines shrink with it when many
// boards are listed. At a height of 145 the title's centre is 26.1 above the middle and the
// standing's 34.8 below.
LeaderboardOverlayEntry MakeEntry(engine::Transform& parent, int index, float y, float height) {
    LeaderboardOverlayEntry entry;
    const std::string name = "Leaderboard Entry " + std::to_string(index + 1);
    // The button's own caption is empty because the two labels added below take its place.
    entry.button = &OverlayWidgets::Button(parent, name, "", {1100.0f, height}, {0.0f, y}, S::ENTRY);
    engine::Transform& t = entry.button->transform();
    entry.title =
        &OverlayWidgets::Label(t, "Title", "", 48.0f, S::TEXT, {1000.0f, height * 0.5f}, {0.0f, height * 0.18f},
                               engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    entry.standing =
        &OverlayWidgets::Label(t, "Standing", "", S::SMALL_SIZE + 2.0f, S::TEXT_DIM, {1000.0f, height * 0.4f},
                               {0.0f, -height * 0.24f}, engine::TextAnchor::MiddleLeft);
    return entry;
}

} // namespace

LeaderboardOverlay& LeaderboardScreen::Build(engine::Transform& canvas,
                                             const std::vector<std::string>& leaderboardIds) {
    engine::Image& backdrop = OverlayWidgets::Backdrop(canvas, "Leaderboard Overlay", S::BACKDROP);
    engine::GameObject& panel = backdrop.gameObject();
    engine::Transform& root = panel.transform();
    LeaderboardOverlay& overlay = panel.AddComponent<LeaderboardOverlay>();

    engine::Image& box = OverlayWidgets::Box(root, "Leaderboard Panel", S::PANEL_SIZE, Vec2(0.0f));
    engine::Transform& t = box.transform();
    overlay.titleText =
        &OverlayWidgets::Label(t, "Leaderboard Title", "Leaderboards", S::TITLE_SIZE, S::TEXT, {880.0f, 96.0f},
                               {0.0f, 405.0f}, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    overlay.closeButton =
        &OverlayWidgets::Button(t, "Leaderboard Close Button", "Close", S::CORNER_BUTTON, {600.0f, 405.0f}, S::BUTTON);
    overlay.listButton = &OverlayWidgets::Button(t, "Leaderboard List Button", "All boards", S::CORNER_BUTTON,
                                                 {-600.0f, 405.0f}, S::BUTTON);

    // One board: column headings, the best players, and the player's own line below them.
    engine::RectTransform& table = OverlayWidgets::Rect(t, "Leaderboard Table", {TABLE_WIDTH, 860.0f}, {0.0f, -40.0f});
    engine::Transform& tt = table.transform();
    // One heading line above the first row: 250 + 62 = 312.
    const float headY = FIRST_ROW_Y + 62.0f;
    OverlayWidgets::Label(tt, "Rank Heading", "Rank", S::SMALL_SIZE, S::TEXT_DIM, {RANK_W, 40.0f}, {RANK_X, headY});
    OverlayWidgets::Label(tt, "Player Heading", "Player", S::SMALL_SIZE, S::TEXT_DIM, {NAME_W, 40.0f}, {NAME_X, headY},
                          engine::TextAnchor::MiddleLeft);
    OverlayWidgets::Label(tt, "Score Heading", "Score", S::SMALL_SIZE, S::TEXT_DIM, {SCORE_W, 40.0f}, {SCORE_X, headY},
                          engine::TextAnchor::MiddleRight);
    for (int i = 0; i < ROWS; ++i)
        overlay.rows.push_back(
            MakeRow(tt, "Leaderboard Row " + std::to_string(i + 1), FIRST_ROW_Y - ROW_PITCH * static_cast<float>(i)));
    // Adding 40 undoes the table's offset: -360 in the table is -400 in the panel, the height the
    // status text uses as well.
    overlay.playerRow = MakeRow(tt, "Leaderboard Player Row", PLAYER_ROW_Y + 40.0f);
    overlay.boardView = &table.gameObject();

    // Every board: one entry each, as many as fit the panel's body.
    engine::RectTransform& list = OverlayWidgets::Rect(t, "Leaderboard List", {1100.0f, 720.0f}, {0.0f, -20.0f});
    const int count = static_cast<int>(leaderboardIds.size());
    // Up to four boards get the full pitch of 165; beyond that 700 units are shared out, so five
    // boards get 140 each. The test for zero avoids a division by zero when there are no ids.
    const float pitch = count > 0 ? std::min(165.0f, 700.0f / static_cast<float>(count)) : 165.0f;
    // Leaves 20 units between entries, so five boards give buttons 120 high. The height reaches
    // zero at 35 boards, which limits how many this layout can take.
    const float height = pitch - 20.0f;
    // Centres the stack on the list's middle: five boards run from 280 down to -280 in steps of
    // 140. With no boards the value goes unused, as the loop does not run.
    const float top = 0.5f * pitch * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i)
        overlay.entries.push_back(MakeEntry(list.transform(), i, top - pitch * static_cast<float>(i), height));
    // Entry i was made for id i, so the two lists must keep the same order and length.
    overlay.leaderboardIds = leaderboardIds;
    overlay.listView = &list.gameObject();

    overlay.statusText = &OverlayWidgets::Label(t, "Leaderboard Status", "", S::BODY_SIZE, S::TEXT_DIM,
                                                {1200.0f, 60.0f}, {0.0f, PLAYER_ROW_Y});
    // Two colour pairs, one for ordinary rows and one for a highlighted row, whose text needs a
    // colour of its own to stay readable. MakeRow already starts rows in the ordinary pair.
    overlay.rowColour = S::ROW;
    overlay.textColour = S::TEXT;
    overlay.highlightColour = S::HIGHLIGHT;
    overlay.highlightTextColour = S::INK;
    panel.SetActive(false);
    return overlay;
}

} // namespace content
