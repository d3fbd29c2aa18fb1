/*
 * Switches one panel between a single board's table, a list of boards and closed, and fills it
 * from score answers that may come later. Both show methods go through Open, which starts a new
 * request number; each callback carries the number it was asked under and is dropped when that no
 * longer matches. A show therefore has to call Open before it asks for scores. Opening from the
 * list sets fromList first, and that flag decides what Back does and whether the list button
 * appears.
 */
#include "game/ui/LeaderboardOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ServiceOverlaysText.h"
#include "sdk/GameServices.h"
#include "sdk/Services.h"

namespace {

constexpr std::string_view LIST_TITLE = "Leaderboards";

sdk::GameServices* GameServicesOf(engine::Engine& world) {
    sdk::Services* services = sdk::Services::Find(world);
    return services ? &services->gameServices() : nullptr;
}

// "Rank 3", or "Rank 3 of 12" when the services say how many players the board holds (a shared board does).
std::string RankText(const sdk::LeaderboardScoreData& data) {
    std::string text = "Rank " + std::to_string(data.playerScore->rank);
    // A total below the rank is left out: rank 5 with a total of 12 reads "Rank 5 of 12", but with
    // a total of 3 it reads just "Rank 5".
    if (data.totalPlayers && *data.totalPlayers >= data.playerScore->rank)
        text += " of " + std::to_string(*data.totalPlayers);
    return text;
}

std::string Standing(const sdk::LeaderboardScoreData& data) {
    if (!data.valid) return "Scores could not be loaded";
    if (!data.playerScore) return "No score yet";
    return "Your best: " + engine::Format::Int(data.playerScore->value) + "   " + RankText(data);
}

} // namespace

// Bound when first shown: the scene gives the panel its pieces after the component is made.
void LeaderboardOverlay::Bind() {
    if (bound) return;
    bound = true;
    if (closeButton) closeButton->onClick.AddListener<&LeaderboardOverlay::Close>(this);
    if (listButton) listButton->onClick.AddListener<&LeaderboardOverlay::ShowAllBoards>(this);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].button) entries[i].button->onClick.AddListener([this, i] { OpenEntry(i); });
}

// Held to 1..100 whatever the scene gives: no rows still asks for 1 score, and 150 rows ask for
// 100.
int LeaderboardOverlay::RowCount() const { return std::clamp(static_cast<int>(rows.size()), 1, 100); }

engine::Selectable* LeaderboardOverlay::DefaultSelection() const {
    if (shown == View::AllBoards && !entries.empty() && entries.front().button) return entries.front().button;
    if (shown == View::Board && fromList && listButton) return listButton;
    return closeButton;
}

void LeaderboardOverlay::Open(View next) {
    Bind();
    shown = next;
    // Makes every outstanding callback stale. Those callbacks return before they reduce pending,
    // so the count restarts at zero here; otherwise it would never fall back and isLoading() would
    // stay true.
    ++request;
    pending = 0;
    if (boardView) boardView->SetActive(next == View::Board);
    if (listView) listView->SetActive(next == View::AllBoards);
    if (listButton) listButton->gameObject().SetActive(next == View::Board && fromList);
    gameObject().SetActive(true);
}

void LeaderboardOverlay::ShowBoard(std::string_view leaderboardId) {
    // Reads the view being left, so it must come before Open changes shown. From the list the flag
    // is kept as ShowAllBoards or OpenEntry set it; from a board or the closed panel it is
    // cleared, and Back will close.
    if (shown != View::AllBoards) fromList = false;
    board = std::string(leaderboardId);
    Open(View::Board);
    ClearRows();
    if (titleText) titleText->SetText(board);
    ShowStatus("Loading...");
    sdk::GameServices* services = GameServicesOf(engine());
    if (!services) return ShowStatus("Scores could not be loaded");
    // Counted before the call, so the callback's decrement balances even if the answer arrives
    // inside LoadScores.
    ++pending;
    services->LoadScores(board, RowCount(),
                         [this, weak = std::weak_ptr<int>(alive), asked = request](const sdk::LeaderboardScoreData& d) {
                             // The weak pointer is tested first because request is a member: once
                             // the overlay is destroyed, it must not be read.
                             if (weak.expired() || asked != request) return;
                             --pending;
                             OnScores(d);
                         });
}

void LeaderboardOverlay::ShowAllBoards() {
    board.clear();
    fromList = false;
    Open(View::AllBoards);
    if (titleText) titleText->SetText(LIST_TITLE);
    ShowStatus(leaderboardIds.empty() ? "No leaderboards" : "");
    sdk::GameServices* services = GameServicesOf(engine());
    // Entries and ids are paired by index, and the surplus on either side is left out: 5 entries
    // with 3 ids load 3 boards and hide the buttons of the last 2.
    const std::size_t boards = std::min(entries.size(), leaderboardIds.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        LeaderboardOverlayEntry& e = entries[i];
        if (e.button) e.button->gameObject().SetActive(i < boards);
        if (i >= boards) continue;
        // The id stands in for the title until the services name the board.
        if (e.title) e.title->SetText(leaderboardIds[i]);
        if (e.standing) e.standing->SetText(services ? "Loading..." : "Scores could not be loaded");
        if (!services) continue;
        ++pending;
        // One score per board is enough here, since the list shows the player's own standing and
        // not the table.
        services->LoadScores(
            leaderboardIds[i], 1,
            [this, i, weak = std::weak_ptr<int>(alive), asked = request](const sdk::LeaderboardScoreData& d) {
                if (weak.expired() || asked != request) return;
                --pending;
                OnStanding(i, d);
            });
    }
}

void LeaderboardOverlay::OpenEntry(std::size_t index) {
    if (shown != View::AllBoards || index >= leaderboardIds.size()) return;
    // Set while the list is still the current view, which is what lets ShowBoard keep it.
    fromList = true;
    ShowBoard(leaderboardIds[index]);
}

void LeaderboardOverlay::Back() {
    if (shown == View::Board && fromList)
        ShowAllBoards();
    else
        Close();
}

void LeaderboardOverlay::Close() {
    shown = View::Closed;
    board.clear();
    fromList = false;
    ++request;
    pending = 0;
    gameObject().SetActive(false);
}

void LeaderboardOverlay::OnScores(const sdk::LeaderboardScoreData& data) {
    if (titleText) titleText->SetText(data.title.empty() ? board : data.title);
    ClearRows();
    if (!data.valid) return ShowStatus("Scores could not be loaded");
    const std::string& me = data.playerScore ? data.playerScore->playerId : std::string();
    bool playerShown = false;
    const std::size_t n = std::min(rows.size(), data.scores.size());
    for (std::size_t i = 0; i < n; ++i) {
        const sdk::LeaderboardScore& s = data.scores[i];
        // An empty player id matches nobody; otherwise lines without an id would all be marked as
        // the player's.
        const bool isPlayer = !me.empty() && s.playerId == me;
        playerShown = playerShown || isPlayer;
        Fill(rows[i], s.rank, s.playerName, s.value, isPlayer);
    }
    // With 10 lines and the player at rank 37 no line matches, so the player's own score goes
    // under the table.
    if (data.playerScore && !playerShown)
        Fill(playerRow, data.playerScore->rank, data.playerScore->playerName, data.playerScore->value, true);
    if (data.scores.empty())
        ShowStatus("No scores yet");
    else if (!data.playerScore)
        ShowStatus("You have no score on this board yet");
    else if (data.totalPlayers && *data.totalPlayers >= data.playerScore->rank)
        ShowStatus("You are number " + std::to_string(data.playerScore->rank) + " of " +
                   std::to_string(*data.totalPlayers) + " players");
    else
        ShowStatus("");
}

void LeaderboardOverlay::OnStanding(std::size_t index, const sdk::LeaderboardScoreData& data) {
    if (index >= entries.size()) return;
    LeaderboardOverlayEntry& e = entries[index];
    // A failed or untitled answer keeps the id already written as the title.
    if (e.title && data.valid && !data.title.empty()) e.title->SetText(data.title);
    if (e.standing) e.standing->SetText(Standing(data));
}

void LeaderboardOverlay::Fill(LeaderboardOverlayRow& row, int rank, const std::string& name, std::int64_t score,
                              bool isPlayer) {
    if (row.root) row.root->SetActive(true);
    if (row.background) row.background->SetColor(isPlayer ? highlightColour : rowColour);
    const engine::Vec4& ink = isPlayer ? highlightTextColour : textColour;
    auto write = [&ink](engine::Text* text, std::string_view value) {
        if (!text) return;
        text->SetText(value);
        text->SetColor(ink);
    };
    write(row.rank, std::to_string(rank));
    const std::string display = name.empty() ? std::string("Unnamed player") : name;
    write(row.name, isPlayer ? display + " (you)" : display);
    write(row.score, engine::Format::Int(score));
}

void LeaderboardOverlay::ClearRows() {
    for (LeaderboardOverlayRow& r : rows)
        if (r.root) r.root->SetActive(false);
    if (playerRow.root) playerRow.root->SetActive(false);
}

void LeaderboardOverlay::ShowStatus(std::string_view text) {
    if (!statusText) return;
    statusText->SetText(text);
    statusText->gameObject().SetActive(!text.empty());
}
