#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/SocialTypes.h"

namespace sdk {

/// Social network: initialisation, app activation, login with read permissions, app requests and feed
/// shares. Every callback runs later on the main thread; null callbacks are allowed.
class SocialNetwork {
  public:
    using InitCallback = std::function<void()>;
    using LoginCallback = std::function<void(const LoginResult&)>;
    using AppRequestCallback = std::function<void(const AppRequestResult&)>;
    using ShareCallback = std::function<void(const ShareResult&)>;

    virtual ~SocialNetwork() = default;

    /// Initialises the SDK; callback runs when done, after which IsInitialized tells whether it worked. A login
    /// still valid from an earlier run is restored.
    virtual void Init(InitCallback callback) = 0;
    /// True once initialised.
    virtual bool IsInitialized() const = 0;
    /// Records that the app was opened (for the network's install statistics).
    virtual void ActivateApp() = 0;
    /// Shows the login dialog asking for read permissions.
    virtual void LogInWithReadPermissions(std::span<const std::string> permissions, LoginCallback callback) = 0;
    /// True while a login is valid.
    virtual bool IsLoggedIn() const = 0;
    /// The current access, when logged in.
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    /// Ends the login at once.
    virtual void LogOut() = 0;
    /// Sends an app request (an invitation) with a message and a title; needs a login.
    virtual void AppRequest(std::string_view message, std::string_view title, AppRequestCallback callback) = 0;
    /// Shares a link on the user's feed; needs a login.
    virtual void FeedShare(const FeedShareContent& content, ShareCallback callback) = 0;
};

} // namespace sdk
