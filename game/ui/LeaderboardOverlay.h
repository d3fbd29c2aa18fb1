#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/ui/LeaderboardOverlayEntry.h"
#include "game/ui/LeaderboardOverlayRow.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
class Text;
} // namespace engine
namespace sdk {
struct LeaderboardScoreData;
}

/// The game's own leaderboard screens, drawn over everything when the game services are asked for them: one
/// leaderboard (its best players with rank, name and score, the local player's line highlighted and, when the
/// player is further down, pinned below the table), or the list of every configured leaderboard with the
/// player's standing on each, from which a board opens.
///
/// The scores come from the game services' LoadScores; the panel shows "Loading..." until they answer and
/// ignores answers meant for a board it no longer shows. The component sits on the panel's object, which is
/// shown and hidden with it.
class LeaderboardOverlay : public engine::Component {
  public:
    /// What the panel shows.
    enum class View { Closed, Board, AllBoards };

    /// Lines of the table, best first; as many scores are asked for (scene data). [1..100 lines]
    std::vector<LeaderboardOverlayRow> rows;
    /// The local player's line under the table, shown when the player ranks below the table (scene data).
    LeaderboardOverlayRow playerRow;
    /// One entry per configured leaderboard, in the order of leaderboardIds (scene data).
    std::vector<LeaderboardOverlayEntry> entries;
    /// The configured leaderboards, by survival level index (scene data).
    std::vector<std::string> leaderboardIds;
    /// The panel's heading: the board's title, or "Leaderboards" over the list.
    engine::Text* titleText = nullptr;
    /// A line under the table or list: loading, empty, failed, or the player's lack of a score.
    engine::Text* statusText = nullptr;
    /// The table with its column headings (shown for one board).
    engine::GameObject* boardView = nullptr;
    /// The list of boards (shown for every board).
    engine::GameObject* listView = nullptr;
    /// Closes the panel.
    engine::Button* closeButton = nullptr;
    /// Goes from a board back to the list it was opened from (shown only then).
    engine::Button* listButton = nullptr;
    /// Strip and text colours of other players' lines.
    engine::Vec4 rowColour{0.15f, 0.21f, 0.36f, 0.96f};
    engine::Vec4 textColour{0.93f, 0.96f, 1.0f, 1.0f};
    /// Strip and text colours of the local player's line.
    engine::Vec4 highlightColour{0.12f, 0.82f, 0.96f, 1.0f};
    engine::Vec4 highlightTextColour{0.04f, 0.06f, 0.12f, 1.0f};

    /// Shows one leaderboard and asks for its scores.
    void ShowBoard(std::string_view leaderboardId);
    /// Shows the list of every configured leaderboard and asks for the player's standing on each.
    void ShowAllBoards();
    /// The back key: from a board opened from the list back to the list, otherwise closed.
    void Back();
    /// Hides the panel.
    void Close();

    /// What is shown now.
    View view() const { return shown; }
    /// The board shown (empty over the list or closed).
    const std::string& boardId() const { return board; }
    /// True while the scores asked for have not answered.
    bool isLoading() const { return pending > 0; }
    /// The element keys and the gamepad start from while the panel is up.
    engine::Selectable* DefaultSelection() const;

    /// Scores asked for per board. [1..100]
    int RowCount() const;

  private:
    void Bind();
    void Open(View next);
    void OnScores(const sdk::LeaderboardScoreData& data);
    void OnStanding(std::size_t index, const sdk::LeaderboardScoreData& data);
    void OpenEntry(std::size_t index);
    void ShowStatus(std::string_view text);
    void ClearRows();
    void Fill(LeaderboardOverlayRow& row, int rank, const std::string& name, std::int64_t score, bool isPlayer);

    bool bound = false;
    View shown = View::Closed;
    std::string board;
    bool fromList = false;
    int pending = 0;
    // Every show starts a new request; answers of an older one are dropped.
    int request = 0;
    // Answers from the services check it, so that none reaches a destroyed overlay.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
