#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsParameter.h"
#include "sdk/GameServicesTypes.h"

namespace sdk {

/// The JSON bodies of the game-services server's HTTP API, both ways: what the networked backends send and
/// how the server's answers become the services' own types. Every answer is untrusted: a field of the wrong
/// type, a missing field or a value out of bounds makes the whole answer nullopt rather than a half-read one.
class ServerJson {
  public:
    /// A saved game as the server holds it.
    struct SavedGame {
        /// The server's version of it; 0 when it was never written. [>= 0]
        std::int64_t version = 0;
        std::vector<std::uint8_t> data;
        /// Name, description, times and length (isOpen false).
        SavedGameMetadata metadata;
    };
    /// What a successful write answers.
    struct Written {
        std::int64_t version = 0;
        std::int64_t lastModifiedMs = 0;
    };

    /// A GET of a saved game (or the "current" object of a conflict) named name.
    static std::optional<SavedGame> ParseSavedGame(std::string_view body, std::string_view name);
    /// The "current" object of a 409 answer to a write.
    static std::optional<SavedGame> ParseConflict(std::string_view body, std::string_view name);
    /// A write's body: replace baseVersion with data, description and played time.
    static std::string SavedGameWrite(std::int64_t baseVersion, std::span<const std::uint8_t> data,
                                      std::string_view description, std::int64_t totalTimePlayedMs);
    /// A successful write's answer.
    static std::optional<Written> ParseWritten(std::string_view body);

    /// A leaderboard page; the title is left empty (the game names its boards).
    static std::optional<LeaderboardScoreData> ParseLeaderboard(std::string_view body);
    /// A score's body.
    static std::string Score(std::int64_t score);

    /// The achievement list, as {id, state, steps, total, last change}; names and descriptions are the game's.
    static std::optional<std::vector<Achievement>> ParseAchievements(std::string_view body);
    /// An achievement change's body: op is "unlock", "reveal", "increment" (with steps) or "progress" (with
    /// percent).
    static std::string AchievementChange(std::string_view op, int steps = 0, double percent = 0.0);

    /// One analytics event with its parameters in the order given.
    static std::string Event(std::string_view name, std::span<const AnalyticsParameter> parameters,
                             std::int64_t timeMs);

    /// The name a saved game goes by on the server, whose names are 1..100 of [A-Za-z0-9_.-]: letters, digits,
    /// '.' and '-' stay, every other byte (the game's "Voltrun Save" has a space) becomes '_' and two hex digits,
    /// so that different names never meet. Empty when the result would be too long (or name is empty).
    static std::string SavedGameWireName(std::string_view name);
};

} // namespace sdk
