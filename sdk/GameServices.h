#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/GameServicesTypes.h"
#include "sdk/Outcome.h"

namespace sdk {

/// Game services: sign-in of the local player, cloud saved games, leaderboards and achievements.
///
/// Every callback runs later on the main thread (never inside the call that gave it); a null callback is
/// allowed where the answer does not matter. Requests made while the player is not signed in answer with a
/// failure (AuthenticationError, false, an invalid score list) rather than being ignored.
class GameServices {
  public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using DoneCallback = std::function<void(bool success)>;
    using ScoresCallback = std::function<void(const LeaderboardScoreData&)>;
    using AchievementsCallback = std::function<void(const std::vector<Achievement>&)>;
    using OverlayListener = std::function<void(const OverlayRequest&)>;

    /// Largest saved game accepted by a commit. [bytes]
    static constexpr std::size_t MAX_SAVED_GAME_BYTES = 3u << 20;
    /// Longest saved-game name. [bytes]
    static constexpr std::size_t MAX_SAVED_GAME_NAME = 100;
    /// Longest saved-game description. [bytes]
    static constexpr std::size_t MAX_DESCRIPTION_BYTES = 1024;

    virtual ~GameServices() = default;

    // ---- set-up and sign-in ----
    /// Applies the configuration and activates the services; an error when set-up failed.
    virtual Outcome Activate(const GameServicesConfig& config) = 0;
    /// True after a successful Activate.
    virtual bool IsActivated() const = 0;
    /// Starts the interactive sign-in of the local player; callback receives its outcome. An error when it could
    /// not start (not activated, service refusing), in which case callback is never called.
    virtual Outcome Authenticate(SignInCallback callback) = 0;
    /// True while the local player is signed in.
    virtual bool IsAuthenticated() const = 0;
    /// Signs the local player out at once; saved games left open are closed.
    virtual void SignOut() = 0;
    /// Id of the signed-in player (empty when signed out).
    virtual std::string LocalPlayerId() const = 0;
    /// Display name of the signed-in player (empty when signed out).
    virtual std::string LocalPlayerName() const = 0;

    // ---- saved games ----
    /// Opens the saved game named filename, resolving conflicting versions with strategy first. A name never
    /// committed opens as an empty saved game. An error when the request could not start (then callback is
    /// never called).
    virtual Outcome OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                        ConflictResolutionStrategy strategy, OpenCallback callback) = 0;
    /// Reads the contents of an open saved game; the bytes are empty unless the status is Success.
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    /// Replaces the contents of an open saved game with data (at most MAX_SAVED_GAME_BYTES) and applies update;
    /// the modification time becomes now. The commit closes the saved game.
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::span<const std::uint8_t> data, CommitCallback callback) = 0;

    // ---- leaderboards ----
    /// Posts score to a leaderboard; the board keeps each player's best (largest) score.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback callback) = 0;
    /// Loads the best rowCount entries of a leaderboard and the local player's own. [rowCount 1..100]
    virtual void LoadScores(std::string_view leaderboardId, int rowCount, ScoresCallback callback) = 0;
    /// Asks for the screen of one leaderboard (ignored while signed out).
    virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
    /// Asks for the list of every leaderboard (ignored while signed out).
    virtual void ShowLeaderboardUI() = 0;

    // ---- achievements ----
    /// Reports progress in percent: 100 or more unlocks; 0 reveals; in between sets an incremental achievement's
    /// steps (never lowering them) and reveals a standard one.
    virtual void ReportProgress(std::string_view achievementId, double progress, DoneCallback callback) = 0;
    /// Reveals a hidden achievement.
    virtual void RevealAchievement(std::string_view achievementId, DoneCallback callback) = 0;
    /// Unlocks an achievement; unlocking it again changes nothing (and succeeds).
    virtual void UnlockAchievement(std::string_view achievementId, DoneCallback callback) = 0;
    /// Adds steps to an incremental achievement, unlocking it at its total. [steps > 0]
    virtual void IncrementAchievement(std::string_view achievementId, int steps, DoneCallback callback) = 0;
    /// Lists every known achievement with the local player's progress (empty while signed out).
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    /// Asks for the achievements screen (ignored while signed out).
    virtual void ShowAchievementsUI() = 0;

    // ---- screens ----
    /// Who is told of screen requests (on the main thread); with none, requests are only logged.
    virtual void SetOverlayListener(OverlayListener listener) = 0;
};

} // namespace sdk
