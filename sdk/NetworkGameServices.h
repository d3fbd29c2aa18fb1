#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/GameServicesBackend.h"
#include "sdk/ServerJson.h"

namespace engine {
class Engine;
}

namespace sdk {

class ServerConnection;

/// Game services kept on a game-services server and shared by every player that uses it: the device account
/// signs in, saved games follow the account from machine to machine, leaderboards hold every player's best.
///
/// Offline-first: a server that cannot be reached makes each request fail as a request to the services fails
/// (sign-in Failed, saved games TimeoutError, scores false, empty lists), and the game goes on with its own
/// copy. Scores and achievement changes are queued in the data folder and sent when the server is back.
///
/// Saved games carry the server's version. An open fetches the server's current copy; a read hands that copy to
/// the game, which from then on counts as having seen that version; a commit names the version the game last
/// saw (read or wrote itself). When the server holds a newer version than that (another machine wrote it), the
/// commit is refused and nothing is overwritten: the commit answers InternalError, and the next open and read
/// give the game the server's copy, for the game's own rule to decide between the two.
class NetworkGameServices final : public GameServicesBackend {
  public:
    /// Answers through world's main-thread queue; sends through connection. Both must outlive it.
    NetworkGameServices(engine::Engine& world, ServerConnection& connection);
    ~NetworkGameServices() override;

    Outcome Activate(const GameServicesConfig& config) override;
    Outcome Authenticate(SignInCallback callback) override;
    void SignOut() override;

    /// The server keeps one version of each saved game, so strategy has nothing to choose between; source is
    /// always the server (there is no cache to answer from while it is away).
    Outcome OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                ConflictResolutionStrategy strategy, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::span<const std::uint8_t> data, CommitCallback callback) override;

    /// Queued: callback says whether the server took it at the first attempt (a score that could not reach the
    /// server answers false and is sent later).
    void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback callback) override;
    void LoadScores(std::string_view leaderboardId, int rowCount, ScoresCallback callback) override;

    /// Achievement changes are queued like scores.
    void ReportProgress(std::string_view achievementId, double progress, DoneCallback callback) override;
    void RevealAchievement(std::string_view achievementId, DoneCallback callback) override;
    void UnlockAchievement(std::string_view achievementId, DoneCallback callback) override;
    void IncrementAchievement(std::string_view achievementId, int steps, DoneCallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;

    // ---- networked backend only ----
    /// Gives a leaderboard its title (the server knows boards by id only).
    void DefineLeaderboard(std::string_view id, std::string_view title);
    // An achievement's definition gives it the name and description shown with the server's state of it.
    /// The server version of a saved game that the next commit names (0: none seen yet).
    std::int64_t SeenVersion(std::string_view filename) const;

    /// Lowest and highest score the server takes.
    static constexpr std::int64_t MIN_SCORE = 0;
    static constexpr std::int64_t MAX_SCORE = 100000000;

  private:
    struct Versions;
    struct OpenEntry {
        int opens = 0;
        ServerJson::SavedGame copy;
    };

    void AnswerSignIn(SignInStatus status, std::string playerId, std::string name);
    void QueueChange(std::string_view achievementId, std::string body, DoneCallback callback);
    void CloseEntry(const std::string& filename);

    ServerConnection& connection_;
    std::map<std::string, OpenEntry, std::less<>> open_;
    std::shared_ptr<Versions> versions_;
    std::map<std::string, std::string, std::less<>> leaderboardTitles_;
    // Answers from the worker check it, so that none reaches a destroyed backend.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace sdk
