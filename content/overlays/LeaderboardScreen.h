#pragma once
#include <span>
#include <string>
#include <vector>

#include "content/ui/UiBinding.h"

namespace engine {
class Transform;
}
class LeaderboardOverlay;

namespace content {

class UiKit;

/// Builds the leaderboard overlay's panel from leaderboard.json: heading, corner buttons, the table of the best
/// players with the player's pinned line (copies of the "Leaderboard Row" template), and the list of every
/// configured leaderboard (copies of "Leaderboard Entry"). Hidden until the services ask for it.
class LeaderboardScreen {
  public:
    /// Lines of the table (scores asked for per board).
    static constexpr int ROWS = 10;
    /// The layout file.
    static constexpr const char* LAYOUT = "leaderboard.json";

    /// The elements the panel's code binds to.
    static std::span<const UiBinding> Bindings();
    /// Builds the panel under the overlay canvas, with one list entry per leaderboard id.
    static LeaderboardOverlay& Build(const UiKit& kit, engine::Transform& canvas,
                                     const std::vector<std::string>& leaderboardIds);
};

} // namespace content
