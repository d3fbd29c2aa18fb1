#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/GameServicesBackend.h"
#include "sdk/ServiceFaults.h"

namespace engine {
class Engine;
}

namespace sdk {

class LocalDatabase;

/// Game services kept on this machine: a local player profile and the saved games, leaderboard scores and
/// achievements of each player in the local service store. Sign-in needs no account and shows no dialog: it answers
/// at the next task run as if the player had accepted (unless told to fail, or to answer late as a slow dialog or
/// network would).
class LocalGameServices final : public GameServicesBackend {
  public:
    /// Tuning of the local backend.
    struct Options {
        /// Display name of the profile made at the first sign-in.
        std::string playerName = "Player";
    };

    /// Answers through world's main-thread queue and keeps its records in db; both must outlive it.
    LocalGameServices(engine::Engine& world, LocalDatabase& db, Options options);
    ~LocalGameServices() override;

    Outcome Activate(const GameServicesConfig& config) override;
    Outcome Authenticate(SignInCallback callback) override;
    void SignOut() override;

    Outcome OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                ConflictResolutionStrategy strategy, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::span<const std::uint8_t> data, CommitCallback callback) override;

    void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback callback) override;
    void LoadScores(std::string_view leaderboardId, int rowCount, ScoresCallback callback) override;

    void ReportProgress(std::string_view achievementId, double progress, DoneCallback callback) override;
    void RevealAchievement(std::string_view achievementId, DoneCallback callback) override;
    void UnlockAchievement(std::string_view achievementId, DoneCallback callback) override;
    void IncrementAchievement(std::string_view achievementId, int steps, DoneCallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;

    // ---- local backend only ----
    /// How requests misbehave from now on.
    void SetFaults(const ServiceFaults::GameServices& faults) { faults_ = faults; }
    const ServiceFaults::GameServices& faults() const { return faults_; }
    /// Gives a leaderboard a title (leaderboards need no definition to take scores).
    void DefineLeaderboard(std::string_view id, std::string_view title);
    // Achievements without a definition are taken as standard ones, except by IncrementAchievement, which needs
    // the step count.
    /// Stores a version of a saved game committed from another device, left for the next open to resolve.
    /// False when the store cannot take it or the arguments are out of bounds.
    bool AddConflictingVersion(std::string_view playerId, std::string_view filename, std::span<const std::uint8_t> data,
                               std::string_view description, std::int64_t modifiedMs, std::int64_t playedMs);
    /// Makes playerId, named name, the profile signed in from now on; only while signed out.
    bool UseProfile(std::string_view playerId, std::string_view name);
    /// The profile's player id, also while signed out (empty before the first sign-in).
    const std::string& profilePlayerId() const { return playerId_; }

  private:
    enum class AchievementOp { Reveal, Unlock, Increment, SetSteps };
    struct SavedVersion {
        std::vector<std::uint8_t> data;
        std::string description;
        std::int64_t modifiedMs = 0;
        std::int64_t playedMs = 0;
    };

    bool LoadProfile();
    bool CreateProfile();
    void AnswerSignIn();
    bool ResolveConflicts(const std::string& name, ConflictResolutionStrategy strategy);
    std::optional<SavedGameMetadata> LoadMetadata(const std::string& name, bool& ok);
    bool ChangeAchievement(std::string_view id, AchievementOp op, int amount);

    LocalDatabase& db_;
    Options options_;
    ServiceFaults::GameServices faults_;
    // Opens of each saved game not yet closed by a commit. Every open is its own: two opens of one name close
    // with two commits, whatever their order.
    std::map<std::string, int, std::less<>> openGames_;
    std::map<std::string, std::string, std::less<>> leaderboardTitles_;
};

} // namespace sdk
