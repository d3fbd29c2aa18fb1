#pragma once

namespace engine {
class Button;
class Text;
} // namespace engine

/// One leaderboard in the overlay's list of every leaderboard: a button that opens the board, its title and
/// the player's standing on it. The pieces belong to the scene; the overlay fills them.
struct LeaderboardOverlayEntry {
    /// Opens the board.
    engine::Button* button = nullptr;
    /// The board's title.
    engine::Text* title = nullptr;
    /// The player's best and rank on the board, or that there is none yet.
    engine::Text* standing = nullptr;
};
