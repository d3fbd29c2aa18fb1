#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticReset.h"
#include "game/progress/PlayerDataCloud.h"
#include "game/services/GPGSIds.h"

namespace sdk {
class GameServices;
}

/// The game-wide manager of the game services (Google Play Games services): sign-in and sign-out, the cloud
/// saved game that carries the save record, the survival leaderboards and the achievements.
///
/// It follows the game-wide manager pattern (see GameManager) and reports "Google" to the loading screen once
/// per start-up: at once when the services are switched off or failed to configure, otherwise when the start-up
/// sign-in attempt ends. The player's wish to be signed in is kept under "Use Google". Every sign-in attempt
/// ends with onSignedIn (listeners ask IsSignedIn for the outcome); onSigningOut comes before a sign-out, while
/// the cloud can still be written.
///
/// It is also the progress model's cloud (PlayerDataCloud::current once it has claimed `instance`).
class GooglePlayManager : public GameWideManager<GooglePlayManager>, public PlayerDataCloud {
  public:
    /// The four survival leaderboards, by survival level index.
    enum class LeaderboardReportName : int {
        SurvivalLevel1 = 0,
        SurvivalLevel2 = 1,
        SurvivalLevel3 = 2,
        SurvivalLevel4 = 3
    };
    /// The seven achievements: one per classic level index 0 to 5, then the welcome achievement.
    enum class AchievementReportName : int {
        Level_1_Complete = 0,
        Level_2_Complete = 1,
        Level_3_Complete = 2,
        Level_4_Complete = 3,
        Level_5_Complete = 4,
        Level_6_Complete = 5,
        First_Google_Launch = 6,
    };

    /// Callback type of onSignedIn and onSigningOut: no arguments, no result.
    using OnSignedIn = engine::StaticEvent<>::Callback;
    using OnSigningOut = engine::StaticEvent<>::Callback;

    /// Settings-store key: 1 = sign in at start-up (also when absent), 0 = do not.
    static constexpr std::string_view USE_GOOGLE = "Use Google";
    /// Settings-store key set once the welcome achievement has been reported.
    static constexpr std::string_view FIRST_GOOGLE_LAUNCH = "First Google Launch";
    /// Source name of this manager's report to the loading screen.
    static constexpr std::string_view LOADING_SOURCE = "Google";
    /// ShowLeaderboard's argument that asks for the list of every leaderboard.
    static constexpr int ALL_LEADERBOARDS = INT_MAX;

    /// Raised after every completed sign-in attempt, successful or not.
    static engine::StaticEvent<> onSignedIn;
    /// Raised just before the player is signed out.
    static engine::StaticEvent<> onSigningOut;

    /// Console identifiers of the leaderboards and achievements (scene data).
    GPGSIds gpgsIds;
    /// Leaderboard identifiers by survival level index, used to show one leaderboard (scene data).
    std::vector<std::string> leaderBoardIds;

    /// True when a sign-in was started during this start-up (and will end with onSignedIn).
    bool UseGoogle() const override { return useGoogle; }
    /// True while the local player is signed in (false from the moment a sign-out was asked for).
    bool IsSignedIn() const override;
    /// Starts the interactive sign-in; the attempt ends with onSignedIn.
    void SignIn();
    /// Raises onSigningOut, signs the player out and clears "Use Google". The services let go of the player once
    /// the cloud writes begun by onSigningOut's listeners have been answered.
    void SignOut();
    /// Opens and reads the cloud saved game filename; callback gets the status and the bytes (empty unless
    /// Success). Not called at all while signed out.
    void ReadSavedGame(const std::string& filename, ReadCallback callback) override;
    /// Opens the cloud saved game filename and replaces its contents with savedData; callback gets the commit's
    /// (or the failed open's) status. Not called at all while signed out.
    void WriteSavedGame(const std::string& filename, std::vector<std::uint8_t> savedData,
                        WriteCallback callback) override;
    /// Posts score to the survival leaderboard reportName. Throws std::invalid_argument("reportName") for a value
    /// outside the enumeration.
    void ReportScore(LeaderboardReportName reportName, int score);
    /// Shows the leaderboard of a survival level, or every leaderboard for ALL_LEADERBOARDS. Throws
    /// std::out_of_range for any other index outside leaderBoardIds.
    void ShowLeaderboard(int levelIndex = ALL_LEADERBOARDS);
    /// Unlocks an achievement (the welcome achievement only once). Throws std::invalid_argument("reportName") for
    /// a value outside the enumeration.
    void ActivateAchievement(AchievementReportName reportName);
    /// Asks the services for their achievements screen (the social panel checks the sign-in first).
    void ShowAchievementsUI();

    /// The console identifier of a leaderboard; throws std::invalid_argument("reportName") when out of range.
    const std::string& LeaderboardId(LeaderboardReportName reportName) const;
    /// The console identifier of an achievement; throws std::invalid_argument("reportName") when out of range.
    const std::string& AchievementId(AchievementReportName reportName) const;

    /// Follows sign-ins and sign-outs for the progress model: its LoadGoogleData after every attempt, its
    /// SaveGoogleData before every sign-out.
    void Attach(PlayerData& playerData) override;
    /// Stops following them for playerData.
    void Detach(PlayerData& playerData) override;

    /// Subscribes Initialize to the loading screen's onInitialize.
    void OnCreate() override;
    /// Leaves onInitialize, gives up `instance` and drops the progress model's subscriptions.
    void OnDestroy() override;

  private:
    friend class GameWideManager<GooglePlayManager>;
    void Initialize();
    void OnSignInFinished(bool success);
    void FinishWrite();
    void SignOutOfServices();
    sdk::GameServices* Services() const;
    static void Report();


    bool useGoogle = false;
    // A sign-in started by this manager has not answered yet.
    bool signInPending = false;
    // The player asked to sign out; the services let go once the pending cloud writes have answered.
    bool signOutPending = false;
    int pendingWrites = 0;
    PlayerData* attached = nullptr;
    // Answers from the services check it, so that none reaches a destroyed manager.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
