/*
 * Signs the player in to Google Play Games and carries cloud saves, survival scores and
 * achievements to it. Start-up configures the services and signs in unless the stored setting is
 * 0; the result reaches listeners through two static events, to which Attach binds the progress
 * model's cloud load and save. A sign-out is delayed until the cloud writes in progress have
 * ended, so SignOut, WriteSavedGame and FinishWrite share signOutPending and pendingWrites.
 * Answers from the services arrive later and check a weak token before they touch the manager.
 */
#include "game/services/GooglePlayManager.h"

#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/progress/PlayerData.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/GameServices.h"
#include "sdk/Services.h"

// Both events are static and outlive any one manager, so subscriptions made through Attach stay in
// them until Detach removes them.
engine::StaticEvent<> GooglePlayManager::onSignedIn;
engine::StaticEvent<> GooglePlayManager::onSigningOut;


namespace {

using Status = sdk::SavedGameRequestStatus;

std::string StatusName(Status status) { return std::string(sdk::SavedGameRequestStatusName(status)); }

// The saved game's description carries the moment of the save in the player's own clock.
std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct instead of the static buffer that localtime shares
    // between callers. With a four-digit year the text takes 19 characters and a terminator, which
    // fits the 32 bytes; strftime returns 0 if it did not fit, giving an empty string.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

void GooglePlayManager::OnCreate() { SubscribeInitialize(); }

void GooglePlayManager::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    // The attached pointer is dereferenced here, so a PlayerData has to be detached before it is
    // destroyed.
    if (attached) Detach(*attached);
    ReleaseInstance();
    // Cleared only when it points here: a duplicate being destroyed must not take the cloud
    // service away from the manager that holds it.
    if (PlayerDataCloud::current == this) PlayerDataCloud::current = nullptr;
    // Dropping the token expires the weak copies held by callbacks still in flight, which then
    // return without using this object.
    alive.reset();
}

// Looks the services up afresh on each call and gives null when the engine has none, so callers
// check the result unless IsSignedIn has just succeeded.
sdk::GameServices* GooglePlayManager::Services() const {
    sdk::Services* services = sdk::Services::Find(engine());
    return services ? &services->gameServices() : nullptr;
}

// Does nothing when no loading screen exists, so sign-ins made later in the game can share the
// start-up path.
void GooglePlayManager::Report() {
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress(std::string(LOADING_SOURCE));
}

void GooglePlayManager::Initialize() {
    if (!ClaimInstance()) return;
    if (instance == this) PlayerDataCloud::current = this;

    useGoogle = false;
    sdk::GameServicesConfig config;
    config.enableSavedGames = true;
    config.debugLogging = true;
    sdk::GameServices* services = Services();
    // A build without game services becomes an ordinary error outcome, so one branch handles both
    // kinds of failure.
    const sdk::Outcome configured =
        services ? services->Activate(config) : sdk::Outcome::Error("no game services in this build");
    // The failure is still reported, or the loading screen would go without this manager's report.
    // The stored sign-in setting is left alone, so the next start tries again.
    if (!configured) {
        engine::LogError("Google Play Games configuration error: " + configured.message());
        isInitialized = true;
        Report();
        UnsubscribeInitialize();
        return;
    }
    engine::Log("Config Done");

    engine::SettingsStore& settings = engine().settings();
    // A missing key counts as consent: the first start signs in, and only a stored 0 prevents it.
    if (!settings.HasKey(USE_GOOGLE) || settings.GetInt(USE_GOOGLE) != 0) {
        useGoogle = true;
        SignIn();
        // A sign-in that could not start, or that found the player signed in already, ends without onSignedIn:
        // nothing would then make the progress model's start-up report, so it must not wait for one.
        if (!signInPending) useGoogle = false;
    } else {
        Report();
    }
    FinishInitialize();
}

// ---------------------------------------------------------------------------------------------------------
// Sign-in and sign-out

bool GooglePlayManager::IsSignedIn() const {
    // While a sign-out waits for writes the services are still authenticated, but the game must
    // already see the player as signed out, so that no new read, write or score begins.
    if (signOutPending) return false;
    sdk::GameServices* services = Services();
    return services && services->IsAuthenticated();
}

void GooglePlayManager::SignIn() {
    // Signing in again while the services are still letting go simply keeps the player signed in.
    const bool resumed = signOutPending;
    // Clearing the flag cancels the delayed sign-out, since FinishWrite tests it. A resumed
    // sign-in then skips the shortcut below and authenticates again: SignOut has stored 0, and
    // only OnSignInFinished stores 1 and raises onSignedIn.
    signOutPending = false;
    if (!resumed && IsSignedIn()) {
        engine::Log("Google Already authenticated");
        Report();
        return;
    }
    // One attempt at a time: the attempt under way ends with onSignedIn for every caller.
    if (signInPending) return;

    sdk::GameServices* services = Services();
    std::weak_ptr<int> token = alive;
    const sdk::Outcome started = services ? services->Authenticate([this, token](sdk::SignInStatus status) {
        if (!token.expired()) OnSignInFinished(status == sdk::SignInStatus::Success);
    })
                                          : sdk::Outcome::Error("no game services in this build");
    // An attempt that cannot start leaves signInPending false, which Initialize reads to stop
    // waiting for onSignedIn.
    if (!started) {
        engine::LogError("Google Sign In Error: " + started.message());
        Report();
        return;
    }
    signInPending = true;
}

// Ends an attempt either way by raising onSignedIn, because the progress model's start-up report
// depends on it even when authentication failed. Listeners must therefore ask IsSignedIn rather
// than take the event as proof of success. A failure also stores 0, so the next start does not
// sign in by itself.
void GooglePlayManager::OnSignInFinished(bool success) {
    signInPending = false;
    if (success) {
        engine().settings().SetInt(USE_GOOGLE, 1);
        onSignedIn.Raise();
        ActivateAchievement(AchievementReportName::First_Google_Launch);
    } else {
        engine::Log("Authentication failed");
        engine().settings().SetInt(USE_GOOGLE, 0);
        onSignedIn.Raise();
    }
    Report();
}

void GooglePlayManager::SignOut() {
    if (!IsSignedIn()) {
        engine::Log("Google Not authenticated");
        return;
    }
    // Must come before signOutPending is set: from then on IsSignedIn is false and WriteSavedGame
    // would refuse the listeners' final saves.
    onSigningOut.Raise();
    // The listeners' cloud writes are still on their way; signing the services out now would lose them.
    signOutPending = true;
    engine().settings().SetInt(USE_GOOGLE, 0);
    // With two writes under way nothing happens here; the second FinishWrite brings the count to 0
    // and signs out. With none, the sign-out happens at once.
    if (pendingWrites == 0) SignOutOfServices();
}

void GooglePlayManager::SignOutOfServices() {
    signOutPending = false;
    if (sdk::GameServices* services = Services()) services->SignOut();
}

// ---------------------------------------------------------------------------------------------------------
// Cloud saved game

void GooglePlayManager::ReadSavedGame(const std::string& filename, ReadCallback callback) {
    if (!IsSignedIn()) {
        engine::Log("Not authenticated");
        return;
    }
    auto answer = std::make_shared<ReadCallback>(std::move(callback));
    auto deliver = [answer](Status status, const std::vector<std::uint8_t>& bytes) {
        if (*answer) (*answer)(status, bytes);
    };
    std::weak_ptr<int> token = alive;
    // IsSignedIn has just found the services, so no null check is needed here. The callback runs
    // later and has to look them up again.
    const sdk::Outcome started = Services()->OpenWithAutomaticConflictResolution(
        filename, sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictResolutionStrategy::UseOriginal,
        [this, token, deliver](Status status, const sdk::SavedGameMetadata& game) {
            if (token.expired()) return;
            engine::Log("(Voltrun) Saved Game Read: " + StatusName(status));
            sdk::GameServices* services = Services();
            if (status != Status::Success || !services) {
                deliver(status != Status::Success ? status : Status::InternalError, {});
                return;
            }
            services->ReadBinaryData(game, [token, deliver](Status readStatus, const std::vector<std::uint8_t>& bytes) {
                if (token.expired()) return;
                engine::Log("(Voltrun) Saved Game Binary Read: " + StatusName(readStatus));
                if (readStatus == Status::Success)
                    deliver(readStatus, bytes);
                else
                    deliver(readStatus, {});
            });
        });
    if (!started) {
        engine::LogError(started.message());
        deliver(Status::InternalError, {});
    }
}

void GooglePlayManager::WriteSavedGame(const std::string& filename, std::vector<std::uint8_t> savedData,
                                       WriteCallback callback) {
    if (!IsSignedIn()) {
        engine::Log("Not authenticated");
        return;
    }
    // Counted before the open request, so a sign-out asked for at any moment until the commit ends
    // will wait. Each path from here that finds the manager alive must call FinishWrite exactly
    // once.
    ++pendingWrites;
    auto answer = std::make_shared<WriteCallback>(std::move(callback));
    // The bytes are needed only after the open has answered, long after this call returned, so the
    // callbacks share ownership of them.
    auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(savedData));
    std::weak_ptr<int> token = alive;
    const sdk::Outcome started = Services()->OpenWithAutomaticConflictResolution(
        filename, sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictResolutionStrategy::UseOriginal,
        [this, token, answer, data](Status status, const sdk::SavedGameMetadata& game) {
            if (token.expired()) return;
            sdk::GameServices* services = Services();
            if (status != Status::Success || !services) {
                if (*answer) (*answer)(status != Status::Success ? status : Status::InternalError, game);
                FinishWrite();
                return;
            }
            sdk::SavedGameMetadataUpdate update;
            update.description = "Saved at: " + LocalDateTime();
            services->CommitUpdate(game, update, *data,
                                   [this, token, answer](Status commitStatus, const sdk::SavedGameMetadata& saved) {
                                       if (token.expired()) return;
                                       // The caller hears the result before FinishWrite, which may
                                       // sign the services out.
                                       if (*answer) (*answer)(commitStatus, saved);
                                       FinishWrite();
                                   });
        });
    if (!started) {
        engine::LogError(started.message());
        FinishWrite();
    }
}

void GooglePlayManager::FinishWrite() {
    if (pendingWrites > 0) --pendingWrites;
    if (signOutPending && pendingWrites == 0) SignOutOfServices();
}

void GooglePlayManager::Attach(PlayerData& playerData) {
    // One PlayerData is served at a time; a new one replaces the previous, which stops receiving
    // both events.
    if (attached && attached != &playerData) Detach(*attached);
    attached = &playerData;
    onSignedIn.Subscribe<&PlayerData::LoadGoogleData>(&playerData);
    onSigningOut.Subscribe<&PlayerData::SaveGoogleData>(&playerData);
}

void GooglePlayManager::Detach(PlayerData& playerData) {
    onSignedIn.Unsubscribe<&PlayerData::LoadGoogleData>(&playerData);
    onSigningOut.Unsubscribe<&PlayerData::SaveGoogleData>(&playerData);
    // Detaching an object that is not the current one leaves the current attachment in place.
    if (attached == &playerData) attached = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Leaderboards and achievements

const std::string& GooglePlayManager::LeaderboardId(LeaderboardReportName reportName) const {
    switch (reportName) {
    case LeaderboardReportName::SurvivalLevel1:
        return gpgsIds.leaderboard_survival_level_1;
    case LeaderboardReportName::SurvivalLevel2:
        return gpgsIds.leaderboard_survival_level_2;
    case LeaderboardReportName::SurvivalLevel3:
        return gpgsIds.leaderboard_survival_level_3;
    case LeaderboardReportName::SurvivalLevel4:
        return gpgsIds.leaderboard_survival_level_4;
    }
    // Reached only by a value outside the enumeration, such as a cast integer. With no default
    // label, compilers can warn when a new name lacks a case.
    throw std::invalid_argument("reportName");
}

const std::string& GooglePlayManager::AchievementId(AchievementReportName reportName) const {
    switch (reportName) {
    case AchievementReportName::Level_1_Complete:
        return gpgsIds.achievement_novice_scrapper;
    case AchievementReportName::Level_2_Complete:
        return gpgsIds.achievement_competent_scrapper;
    case AchievementReportName::Level_3_Complete:
        return gpgsIds.achievement_proficient_scrapper;
    case AchievementReportName::Level_4_Complete:
        return gpgsIds.achievement_master_scrapper;
    case AchievementReportName::Level_5_Complete:
        return gpgsIds.achievement_legendary_scrapper;
    case AchievementReportName::Level_6_Complete:
        return gpgsIds.achievement_god_level_scrapper;
    case AchievementReportName::First_Google_Launch:
        return gpgsIds.achievement_welcome_to_voltrun;
    }
    throw std::invalid_argument("reportName");
}

void GooglePlayManager::ReportScore(LeaderboardReportName reportName, int score) {
    if (!IsSignedIn()) {
        engine::Log("Not authenticated");
        return;
    }
    const std::string& leaderboardId = LeaderboardId(reportName);
    Services()->ReportScore(static_cast<std::int64_t>(score), leaderboardId, [](bool success) {
        engine::Log("(Voltrun) Leaderboard update success: " + engine::Format::Bool(success));
    });
}

void GooglePlayManager::ShowLeaderboard(int levelIndex) {
    if (!IsSignedIn()) {
        engine::Log("Not authenticated");
        return;
    }
    // Tested before the range check, so that this special value is never treated as an index. With
    // four entries, 0 to 3 are accepted and 4 throws.
    if (levelIndex == ALL_LEADERBOARDS) {
        Services()->ShowLeaderboardUI();
        return;
    }
    if (levelIndex < 0 || levelIndex >= static_cast<int>(leaderBoardIds.size()))
        throw std::out_of_range("leaderBoardIds has no entry " + std::to_string(levelIndex));
    Services()->ShowLeaderboardUI(leaderBoardIds[static_cast<std::size_t>(levelIndex)]);
}

// Sends ordinary achievements on every call, without waiting for the result. The welcome
// achievement is sent only until one report has succeeded, remembered by the presence of its
// settings key, whatever its value. An unknown name throws before anything is sent.
void GooglePlayManager::ActivateAchievement(AchievementReportName reportName) {
    const std::string& achievementId = AchievementId(reportName);
    const bool welcome = reportName == AchievementReportName::First_Google_Launch;
    if (welcome && engine().settings().HasKey(FIRST_GOOGLE_LAUNCH)) return;
    sdk::GameServices* services = Services();
    if (!services) return;
    if (!welcome) {
        services->ReportProgress(achievementId, 100.0, nullptr);
        return;
    }
    std::weak_ptr<int> token = alive;
    services->ReportProgress(achievementId, 100.0, [this, token](bool success) {
        engine::Log("(Voltrun) Welcome Unlock: " + engine::Format::Bool(success));
        // Stored once the report went through: a failed one is tried again at the next sign-in.
        if (success && !token.expired()) engine().settings().SetInt(FIRST_GOOGLE_LAUNCH, 1);
    });
}

void GooglePlayManager::ShowAchievementsUI() {
    if (sdk::GameServices* services = Services()) services->ShowAchievementsUI();
}
