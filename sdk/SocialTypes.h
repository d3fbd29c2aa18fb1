#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

/// The signed-in user's access as the app may see it: who, with which permissions, until when. The token
/// itself is not exposed.
struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
    /// When the login expires, in milliseconds since 1970-01-01 UTC.
    std::int64_t expirationMs = 0;
};

/// Answer of a login.
struct LoginResult {
    /// The player closed the dialog.
    bool cancelled = false;
    /// Why the login failed (empty when it did not fail).
    std::string error;
    /// The answer as text, for the log; it never holds a token.
    std::string rawResult;
    /// The new access when the login succeeded.
    AccessToken accessToken;
};

/// Answer of an app request.
struct AppRequestResult {
    bool cancelled = false;
    std::string error;
    /// Id of the request sent (empty when none was).
    std::string requestId;
    std::string rawResult;
};

/// What a feed share posts; empty fields are left out.
struct FeedShareContent {
    std::string toId;
    /// Link to share: an http or https URL.
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    /// Picture URL.
    std::string picture;
    std::string mediaSource;
};

/// Answer of a feed share.
struct ShareResult {
    bool cancelled = false;
    std::string error;
    /// Id of the post made (empty when none was).
    std::string postId;
    std::string rawResult;
};

} // namespace sdk
