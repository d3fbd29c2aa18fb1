#pragma once
#include <string>
#include <string_view>

#include "sdk/DependencyStatus.h"

namespace sdk {

/// How the local backends misbehave on purpose, so that start-up and failure paths run for real.
///
/// Written as comma-separated items "service=mode" (the same service may appear several times, later items
/// win for the same aspect), for example "gpgs=fail-signin,cloud=late:9,ads=fail":
///
/// | service              | modes |
/// |----------------------|-------|
/// | gpgs                 | ok, fail-setup, cancel-signin, fail-signin, error-signin (sign-in cannot start),
/// |                      | late-signin[:S] (sign-ins answer after S s, default 0.5, as a slow dialog or network would) |
/// | cloud                | ok, late[:S] (reads answer after S s, default 7), never (reads never answer), fail-read,
/// |                      | fail (opens fail), timeout (opens time out), error-open (opens cannot start), fail-write |
/// | firebase, analytics  | ok, fail (= other), disabled, invalid, missing, permission, update-required, updating |
/// | facebook, fb, social | ok, fail-init, cancel-login, fail-login, late-login[:S] (logins answer after S s, default 0.5) |
/// | ads                  | ok, fail (adverts fail to show), skip (adverts skip themselves), never-ready, fail-init |
///
/// "ok" resets every aspect of that service (gpgs: set-up and sign-in; cloud: the saved-game aspects). The text comes
/// from the settings store key "Service Faults" and the launch option "services" (in that order), then from the
/// program's own configuration.
class ServiceFaults {
  public:
    /// Settings-store key holding fault items.
    static constexpr std::string_view SETTINGS_KEY = "Service Faults";
    /// Launch option (engine::RunInfo) holding fault items.
    static constexpr std::string_view LAUNCH_OPTION = "services";

    /// Outcome of an interactive sign-in or login.
    enum class SignIn { Succeed, Cancel, Fail, FailToStart };
    /// How a saved-game read is answered.
    enum class Read { Answer, Late, Never, Fail };
    /// How opening a saved game is answered.
    enum class Open { Answer, Fail, Timeout, FailToStart };

    /// Game services and cloud saves.
    struct GameServices {
        bool failSetup = false;
        SignIn signIn = SignIn::Succeed;
        /// Real time a sign-in takes before it answers, in seconds. [>= 0]
        float signInSeconds = 0.0f;
        Read read = Read::Answer;
        /// Delay of a late read, in seconds of real time. [>= 0]
        float lateReadSeconds = 7.0f;
        Open open = Open::Answer;
        bool failWrite = false;
    };
    /// Analytics dependency check.
    struct Analytics {
        DependencyStatus dependencies = DependencyStatus::Available;
    };
    /// Social network.
    struct Social {
        bool failInit = false;
        SignIn login = SignIn::Succeed;
        /// Real time a login takes before it answers, in seconds. [>= 0]
        float loginSeconds = 0.0f;
    };
    /// Rewarded adverts.
    struct Adverts {
        bool failInit = false;
        bool neverReady = false;
        bool failShow = false;
        bool skipShow = false;
    };

    GameServices gameServices;
    Analytics analytics;
    Social social;
    Adverts adverts;

    /// Applies the items of text on top of these faults. Returns an empty string when every item was understood,
    /// otherwise a message naming the first bad item (the items before it are applied, the rest are not).
    std::string Apply(std::string_view text);
    /// True when text is well formed; message (when given) receives the reason otherwise.
    static bool Validate(std::string_view text, std::string* message = nullptr);
};

} // namespace sdk
