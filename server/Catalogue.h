#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/GameServicesTypes.h"

namespace server {

/// The boards and achievements the server knows: the game's own identifiers from data/services.json.
struct Catalogue {
    /// Leaderboard ids, one per survival level.
    std::vector<std::string> boards;
    /// Achievement definitions (every one of the game's achievements is a standard one, shown from the start).
    std::vector<sdk::AchievementDefinition> achievements;

    /// True when id names a board.
    bool HasBoard(std::string_view id) const;
    /// The achievement named id, or null.
    const sdk::AchievementDefinition* Achievement(std::string_view id) const;

    /// Reads dataDir/services.json; throws std::runtime_error naming what is missing or malformed.
    static Catalogue FromDataDir(const std::string& dataDir);
};

} // namespace server
