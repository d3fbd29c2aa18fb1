#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/CallbackScheduler.h"
#include "sdk/ServiceFaults.h"
#include "sdk/SocialNetwork.h"

namespace engine {
class Engine;
}

namespace sdk {

class LocalDatabase;

/// A social network with one local account kept in the local service store: the first login makes the
/// account, a login lasts loginDays (across runs) until LogOut, and shares open their link through the
/// platform's open-URL hook. A login shows no dialog: it answers at the next task run (unless told to fail, or to
/// answer late as a slow dialog or network would). Nothing secret is kept: the store holds the user id, permissions and expiry.
class LocalSocialNetwork final : public SocialNetwork {
  public:
    /// Opens a URL outside the game (the platform's browser or store); never through a shell.
    using OpenUrl = std::function<void(std::string_view url)>;

    /// Tuning of the local backend.
    struct Options {
        /// How long a login stays valid. [days, > 0]
        int loginDays = 60;
        /// Link opened after an app request is sent (none when empty).
        std::string appRequestLink;
    };

    /// Answers through world's main-thread queue and keeps the account in db; both must outlive it.
    LocalSocialNetwork(engine::Engine& world, LocalDatabase& db, Options options);
    ~LocalSocialNetwork() override;

    void Init(InitCallback callback) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogInWithReadPermissions(std::span<const std::string> permissions, LoginCallback callback) override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
    void LogOut() override;
    void AppRequest(std::string_view message, std::string_view title, AppRequestCallback callback) override;
    void FeedShare(const FeedShareContent& content, ShareCallback callback) override;

    // ---- local backend only ----
    /// How requests misbehave from now on.
    void SetFaults(const ServiceFaults::Social& faults) { faults_ = faults; }
    /// Sets the hook that opens links (by default the link is only logged).
    void SetOpenUrl(OpenUrl hook);
    /// Number of ActivateApp calls in this run.
    int appActivations() const { return activations_; }
    /// Releases delayed answers; called each frame.
    CallbackScheduler& scheduler() { return scheduler_; }

  private:
    void FinishLogin(const std::vector<std::string>& permissions);
    bool StoreAccount(const std::string& userId, bool loggedIn, const std::vector<std::string>& permissions,
                      std::int64_t expiresMs);
    std::string StoredUserId();

    LocalDatabase& db_;
    Options options_;
    CallbackScheduler scheduler_;
    ServiceFaults::Social faults_;
    OpenUrl openUrl_;
    bool initialized_ = false;
    bool loginPending_ = false;
    std::vector<LoginCallback> loginCallbacks_;
    std::optional<AccessToken> token_;
    int activations_ = 0;
};

} // namespace sdk
