/*
 * Holds the sign-in state, overlay requests and achievement definitions that concrete backends
 * share. A backend passes each sign-in callback to QueueSignIn, starts the real sign-in when that
 * returns true, and reports the result through FinishSignIn. Other answers are posted to the
 * scheduler, so they run after the call that asked for them.
 */
#include "sdk/GameServicesBackend.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/LogText.h"

namespace sdk {

void GameServicesBackend::Debug(std::string_view text) const {
    if (config_.debugLogging) engine::Log("Game services: " + std::string(text));
}

void GameServicesBackend::Answer(DoneCallback callback, bool success) {
    if (!callback) return;
    scheduler_.Post([callback = std::move(callback), success] { callback(success); });
}

// Two requests made before the answer share one sign-in: the first returns true, the second false,
// and FinishSignIn runs both callbacks in order.
bool GameServicesBackend::QueueSignIn(SignInCallback callback) {
    if (authenticated_) {
        if (callback) scheduler_.Post([callback = std::move(callback)] { callback(SignInStatus::Success); });
        return false;
    }
    if (callback) signInCallbacks_.push_back(std::move(callback));
    if (signInPending_) return false;
    signInPending_ = true;
    Debug("sign-in started");
    return true;
}

// Runs the callbacks directly, so call it on the main thread and not from inside the request that
// queued them. Set playerId_ before a success, as the log line reads it.
void GameServicesBackend::FinishSignIn(SignInStatus status) {
    signInPending_ = false;
    authenticated_ = status == SignInStatus::Success;
    Debug("sign-in " + std::string(SignInStatusName(status)) + (authenticated_ ? ", player " + LogText(playerId_) : ""));
    std::vector<SignInCallback> callbacks;
    // State is updated and the list emptied before any callback runs, so a callback may ask for
    // sign-in again: its entry joins the next round instead of changing the list being walked.
    callbacks.swap(signInCallbacks_);
    for (SignInCallback& cb : callbacks) cb(status);
}

// ---------------------------------------------------------------- the services' screens

void GameServicesBackend::RequestOverlay(OverlayRequest request) {
    if (!authenticated_) {
        Debug("screen request ignored: not signed in");
        return;
    }
    // Copied before the move below, and recorded even when no listener is set.
    lastOverlay_ = request;
    if (overlayListener_) {
        // The listener may be replaced before the answer runs; the request goes to the one set now.
        scheduler_.Post([listener = overlayListener_, request = std::move(request)] { listener(request); });
        return;
    }
    switch (request.kind) {
    case OverlayRequest::Kind::Leaderboard:
        engine::Log("Game services screen: leaderboard " + LogText(request.leaderboardId));
        break;
    case OverlayRequest::Kind::AllLeaderboards:
        engine::Log("Game services screen: all leaderboards");
        break;
    case OverlayRequest::Kind::Achievements:
        engine::Log("Game services screen: achievements");
        break;
    }
}

void GameServicesBackend::ShowLeaderboardUI(std::string_view leaderboardId) {
    RequestOverlay(OverlayRequest{OverlayRequest::Kind::Leaderboard, std::string(leaderboardId)});
}

void GameServicesBackend::ShowLeaderboardUI() { RequestOverlay(OverlayRequest{OverlayRequest::Kind::AllLeaderboards, {}}); }

void GameServicesBackend::ShowAchievementsUI() { RequestOverlay(OverlayRequest{OverlayRequest::Kind::Achievements, {}}); }

// ---------------------------------------------------------------- achievements

void GameServicesBackend::DefineAchievement(const AchievementDefinition& definition) {
    if (!ValidId(definition.id)) return;
    AchievementDefinition d = definition;
    // A negative step count becomes 0, which defines a standard achievement.
    d.totalSteps = std::max(0, d.totalSteps);
    for (AchievementDefinition& existing : achievementDefinitions_)
        if (existing.id == d.id) {
            existing = std::move(d);
            return;
        }
    achievementDefinitions_.push_back(std::move(d));
}

// The pointer refers into the vector, so it must not be kept across DefineAchievement, which may
// reallocate it.
const AchievementDefinition* GameServicesBackend::Definition(std::string_view id) const {
    for (const AchievementDefinition& d : achievementDefinitions_)
        if (d.id == id) return &d;
    return nullptr;
}

} // namespace sdk
