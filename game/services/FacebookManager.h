#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticReset.h"

namespace sdk {
class SocialNetwork;
struct LoginResult;
} // namespace sdk

/// The game-wide manager of the social network (Facebook): login, friend invites and sharing the game's store
/// page.
///
/// It follows the game-wide manager pattern (see GameManager). At start-up it initialises the SDK and, unless
/// the player declined the last login ("Use Facebook" = 0), logs in; it reports "Facebook" to the loading
/// screen once, when that start-up step has ended (successfully or not). onSignedIn follows a successful
/// login, onSigningOut comes just before a logout.
class FacebookManager : public GameWideManager<FacebookManager> {
  public:
    /// Callback type of onSignedIn and onSigningOut: no arguments, no result.
    using OnSignedIn = engine::StaticEvent<>::Callback;
    using OnSigningOut = engine::StaticEvent<>::Callback;

    /// Settings-store key: 1 = log in at start-up (also when absent), 0 = do not.
    static constexpr std::string_view USE_FACEBOOK = "Use Facebook";
    /// Source name of this manager's report to the loading screen.
    static constexpr std::string_view LOADING_SOURCE = "Facebook";
    /// Text of the friend invitation.
    static constexpr std::string_view INVITE_MESSAGE = "Hey! Come and play Voltrun with me! :)";
    /// Title of the friend invitation.
    static constexpr std::string_view INVITE_TITLE = "Voltrun App Request";
    /// Name shown with the shared link.
    static constexpr std::string_view SHARE_LINK_NAME = "Voltrun";

    /// Raised after a successful login.
    static engine::StaticEvent<> onSignedIn;
    /// Raised just before logging out.
    static engine::StaticEvent<> onSigningOut;

    /// Read permissions asked for at login (scene data).
    std::vector<std::string> logInPermissions;
    /// The game's store page without its query, an http or https address (scene data).
    std::string storePageLink;
    /// The app's package identifier, given to the store page as its "id" (scene data).
    std::string appPackageId;

    /// True while the social network reports the player logged in.
    static bool IsSignedIn();
    /// True once the start-up login step has run; later logins do not report to the loading screen.
    static bool IsFBInitDone() { return isFBInitDone; }

    /// Logs in with logInPermissions (nothing when already logged in).
    void SignIn();
    /// Raises onSigningOut and logs out (nothing when logged out).
    void SignOut();
    /// Sends the friend invitation (nothing when logged out).
    void InviteFriends();
    /// Shares the game's store page on the player's feed (nothing when logged out).
    void Share();
    /// The shared link: storePageLink with "?id=" and appPackageId.
    std::string StorePageUrl() const;

    /// Subscribes Initialize to the loading screen's onInitialize.
    void OnCreate() override;
    /// Leaves onInitialize and gives up `instance`.
    void OnDestroy() override;

  private:
    friend class GameWideManager<FacebookManager>;
    void Initialize();
    void OnInitComplete();
    void OnLoginResult(const sdk::LoginResult& result);
    sdk::SocialNetwork* Social() const;
    static void Report();

    static bool isFBInitDone;
    static engine::StaticReset staticReset;

    // Answers from the SDK check it, so that none reaches a destroyed manager.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
