#pragma once

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

/// One line of the leaderboard overlay's table: a player's rank, name and score on a coloured strip. The
/// pieces belong to the scene; the overlay fills them.
struct LeaderboardOverlayRow {
    /// The line's object, hidden while unused.
    engine::GameObject* root = nullptr;
    /// The strip behind the line; the player's own line is drawn in the highlight colour.
    engine::Image* background = nullptr;
    /// Position on the board ("1" for the best).
    engine::Text* rank = nullptr;
    /// The player's display name.
    engine::Text* name = nullptr;
    /// The player's best score.
    engine::Text* score = nullptr;
};
