#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// Outcome of an interactive sign-in.
enum class SignInStatus { Success, Canceled, Failed };

/// Status of a saved-game request.
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

/// Where an opened saved game is read from. The local store has no network copy; both read the store.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

/// Which version wins when a saved game has conflicting versions (committed from two devices).
enum class ConflictResolutionStrategy {
    /// The version committed earlier (the oldest modification time).
    UseOriginal,
    /// The version committed last.
    UseMostRecentlySaved,
    /// The version with the longest played time; ties go to the one committed last.
    UseLongestPlaytime,
};

/// The status's name ("Success", "TimeoutError", ...), as the log shows it.
std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status);
/// The status's name ("Success", "Canceled", "Failed").
std::string_view SignInStatusName(SignInStatus status);

/// Settings applied when the game services are activated.
struct GameServicesConfig {
    /// Saved games can be opened only when enabled.
    bool enableSavedGames = true;
    /// Log each request and its answer (never any secret).
    bool debugLogging = false;
};

/// A saved game as the store knows it.
struct SavedGameMetadata {
    /// Name the game opened it by.
    std::string filename;
    /// Text given with the last commit.
    std::string description;
    /// When it was last committed, in milliseconds since 1970-01-01 UTC (0: never committed).
    std::int64_t lastModifiedMs = 0;
    /// Played time given with the last commits, in milliseconds.
    std::int64_t totalTimePlayedMs = 0;
    /// Size of its contents in bytes.
    std::size_t length = 0;
    /// True between a successful open and the commit that closes it; reads and commits need it.
    bool isOpen = false;
};

/// Changes made to a saved game's metadata by a commit; absent fields keep their value.
struct SavedGameMetadataUpdate {
    /// New description (the game writes "Saved at: " and the local date and time).
    std::optional<std::string> description;
    /// New total played time in milliseconds. [>= 0]
    std::optional<std::int64_t> totalTimePlayedMs;
};

/// One player's entry on a leaderboard.
struct LeaderboardScore {
    std::string playerId;
    std::string playerName;
    /// The player's best score.
    std::int64_t value = 0;
    /// Position on the board, 1 for the best.
    int rank = 0;
    /// When that score was reached, in milliseconds since 1970-01-01 UTC.
    std::int64_t timeMs = 0;
};

/// What LoadScores answers: the top of one leaderboard and the local player's own entry.
struct LeaderboardScoreData {
    /// False when the scores could not be loaded (not signed in, bad id, store error).
    bool valid = false;
    std::string leaderboardId;
    /// Title given with DefineLeaderboard, else the id.
    std::string title;
    /// Best first.
    std::vector<LeaderboardScore> scores;
    /// The local player's entry, when the player has one.
    std::optional<LeaderboardScore> playerScore;
    /// Players with a score on the board, when the services say.
    std::optional<int> totalPlayers;
};

/// How an achievement is defined on the services' console.
struct AchievementDefinition {
    std::string id;
    std::string name;
    std::string description;
    /// Steps of an incremental achievement; 0 for a standard one. [>= 0]
    int totalSteps = 0;
    /// Hidden until revealed (or unlocked).
    bool initiallyHidden = false;
};

/// An achievement with the local player's progress.
struct Achievement {
    std::string id;
    std::string name;
    std::string description;
    bool isIncremental = false;
    int currentSteps = 0;
    int totalSteps = 0;
    bool isRevealed = false;
    bool isUnlocked = false;
    /// Progress in percent. [0, 100]
    double percentCompleted = 0.0;
    /// When it was unlocked, in milliseconds since 1970-01-01 UTC (0 while locked).
    std::int64_t unlockedMs = 0;
    /// Last change of its state, in milliseconds since 1970-01-01 UTC (0: never touched).
    std::int64_t lastModifiedMs = 0;
};

/// A screen the game asked the services to show. The local services draw none of their own: the game shows
/// its overlay for the request.
struct OverlayRequest {
    enum class Kind { Leaderboard, AllLeaderboards, Achievements };
    Kind kind = Kind::AllLeaderboards;
    /// The leaderboard to show (Kind::Leaderboard only).
    std::string leaderboardId;
};

} // namespace sdk
