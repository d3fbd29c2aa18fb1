#pragma once
#include <string>
#include <vector>

namespace engine {
class Transform;
}
class LeaderboardOverlay;

namespace content {

/// Builds the leaderboard overlay's panel: heading, corner buttons, the table of the best players with the
/// player's pinned line, and the list of every configured leaderboard. Hidden until the services ask for it.
class LeaderboardScreen {
  public:
    /// Lines of the table (scores asked for per board).
    static constexpr int ROWS = 10;

    /// Builds the panel under the overlay canvas, with one list entry per leaderboard id.
    static LeaderboardOverlay& Build(engine::Transform& canvas, const std::vector<std::string>& leaderboardIds);
};

} // namespace content
