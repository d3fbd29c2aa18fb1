#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/CallbackScheduler.h"
#include "sdk/GameServices.h"

namespace engine {
class Engine;
}

namespace sdk {

/// What every backend of the game services does alike: the sign-in state and its waiting callbacks, answers
/// through the main-thread queue, the services' screens the game asks for, and the game's own names of its
/// achievements. A backend adds where its records live.
class GameServicesBackend : public GameServices {
  public:
    /// Ids of leaderboards and achievements come from the game's configuration; anything longer is a mistake.
    static constexpr std::size_t MAX_ID_BYTES = 256;

    bool IsActivated() const override { return activated_; }
    bool IsAuthenticated() const override { return authenticated_; }
    std::string LocalPlayerId() const override { return authenticated_ ? playerId_ : std::string(); }
    std::string LocalPlayerName() const override { return authenticated_ ? playerName_ : std::string(); }

    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void SetOverlayListener(OverlayListener listener) override { overlayListener_ = std::move(listener); }

    /// Gives an achievement its name, description and step count, as the services' console would; a second
    /// definition of an id replaces the first.
    void DefineAchievement(const AchievementDefinition& definition);
    /// The last screen asked for, if any.
    const std::optional<OverlayRequest>& lastOverlayRequest() const { return lastOverlay_; }
    /// Releases delayed answers; called each frame.
    CallbackScheduler& scheduler() { return scheduler_; }

  protected:
    explicit GameServicesBackend(engine::Engine& world) : scheduler_(world) {}

    static bool ValidId(std::string_view id) { return !id.empty() && id.size() <= MAX_ID_BYTES; }
    /// Logged only while the game asks for the services' debug log.
    void Debug(std::string_view text) const;
    /// callback(success) on the main thread, after the caller returns.
    void Answer(DoneCallback callback, bool success);
    /// The definition of id, if the game gave one.
    const AchievementDefinition* Definition(std::string_view id) const;

    /// Takes a sign-in's callback: answered at once while signed in (returns false), otherwise kept for the
    /// sign-in's answer. True when a sign-in must be started (none is under way).
    bool QueueSignIn(SignInCallback callback);
    /// Ends the sign-in under way: the state, the log line and every waiting callback.
    void FinishSignIn(SignInStatus status);

    CallbackScheduler scheduler_;
    GameServicesConfig config_;
    bool activated_ = false;
    bool authenticated_ = false;
    std::string playerId_;
    std::string playerName_;
    std::vector<AchievementDefinition> achievementDefinitions_;

  private:
    void RequestOverlay(OverlayRequest request);

    bool signInPending_ = false;
    std::vector<SignInCallback> signInCallbacks_;
    OverlayListener overlayListener_;
    std::optional<OverlayRequest> lastOverlay_;
};

} // namespace sdk
