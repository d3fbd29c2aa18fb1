#include "sdk/ServiceFaults.h"

#include <charconv>
#include <cmath>

namespace sdk {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Cuts the quoted text at 64 bytes, so a message stays short however long the input is.
std::string Quote(std::string_view s) { return "'" + std::string(s.substr(0, 64)) + "'"; }

// Seconds of a plain "late-signin" or "late-login": about as long as a sign-in dialog takes to come and go.
constexpr float LATE_SIGN_IN_SECONDS = 0.5f;

// Seconds as written after "late:", "late-signin:" or "late-login:"; a plain decimal in [0, 3600].
bool ParseSeconds(std::string_view text, float& out) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "1.5s" and an empty text fail. from_chars also
    // understands "inf" and "nan"; isfinite() is needed because NaN would slip through both range
    // comparisons. On failure out keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0.0f || v > 3600.0f)
        return false;
    out = v;
    return true;
}

// Outcome and delay are separate aspects: "gpgs=late-signin,gpgs=cancel-signin" leaves a sign-in
// that is cancelled after half a second.
bool ApplyGameServices(ServiceFaults::GameServices& f, std::string_view mode) {
    using S = ServiceFaults::SignIn;
    if (mode == "ok") {
        // Resets field by field, because the same struct also holds the cloud aspects, which
        // "gpgs=ok" must leave alone.
        f.failSetup = false;
        f.signIn = S::Succeed;
        f.signInSeconds = 0.0f;
    } else if (mode == "late-signin")
        f.signInSeconds = LATE_SIGN_IN_SECONDS;
    else if (mode.substr(0, 12) == "late-signin:")
        return ParseSeconds(mode.substr(12), f.signInSeconds);
    else if (mode == "fail-setup")
        f.failSetup = true;
    else if (mode == "cancel-signin")
        f.signIn = S::Cancel;
    else if (mode == "fail-signin")
        f.signIn = S::Fail;
    else if (mode == "error-signin")
        f.signIn = S::FailToStart;
    else
        return false;
    return true;
}

bool ApplyCloud(ServiceFaults::GameServices& f, std::string_view mode) {
    using R = ServiceFaults::Read;
    using O = ServiceFaults::Open;
    if (mode == "ok") {
        f.read = R::Answer;
        // Takes the delay from a fresh struct, so the default is written down in one place only.
        f.lateReadSeconds = ServiceFaults::GameServices{}.lateReadSeconds;
        f.open = O::Answer;
        f.failWrite = false;
    } else if (mode == "late") {
        // Keeps the delay already set: 7 seconds at first, but 9 if "cloud=late:9" came earlier.
        f.read = R::Late;
    } else if (mode.substr(0, 5) == "late:") {
        // The delay is parsed before the read mode changes, so a bad number such as "late:x"
        // leaves both as they were.
        if (!ParseSeconds(mode.substr(5), f.lateReadSeconds)) return false;
        f.read = R::Late;
    } else if (mode == "never") {
        f.read = R::Never;
    } else if (mode == "fail-read") {
        f.read = R::Fail;
    } else if (mode == "fail") {
        f.open = O::Fail;
    } else if (mode == "timeout") {
        f.open = O::Timeout;
    } else if (mode == "error-open") {
        f.open = O::FailToStart;
    } else if (mode == "fail-write") {
        f.failWrite = true;
    } else {
        return false;
    }
    return true;
}

bool ApplyAnalytics(ServiceFaults::Analytics& f, std::string_view mode) {
    struct Mode {
        std::string_view name;
        DependencyStatus status;
    };
    static constexpr Mode MODES[] = {
        {"ok", DependencyStatus::Available},
        {"fail", DependencyStatus::UnavailableOther},
        {"disabled", DependencyStatus::UnavailableDisabled},
        {"invalid", DependencyStatus::UnavailableInvalid},
        {"missing", DependencyStatus::UnavailableMissing},
        {"permission", DependencyStatus::UnavailablePermission},
        {"update-required", DependencyStatus::UnavailableUpdaterequired},
        {"updating", DependencyStatus::UnavailableUpdating},
    };
    // All modes write the same field, so the last item for this service decides alone.
    for (const Mode& m : MODES)
        if (m.name == mode) {
            f.dependencies = m.status;
            return true;
        }
    return false;
}

// This struct belongs to one service alone, so "ok" can replace it whole; a field added to it
// later is then reset without further code.
bool ApplySocial(ServiceFaults::Social& f, std::string_view mode) {
    using S = ServiceFaults::SignIn;
    if (mode == "ok")
        f = {};
    else if (mode == "fail-init")
        f.failInit = true;
    else if (mode == "cancel-login")
        f.login = S::Cancel;
    else if (mode == "fail-login")
        f.login = S::Fail;
    else if (mode == "late-login")
        f.loginSeconds = LATE_SIGN_IN_SECONDS;
    else if (mode.substr(0, 11) == "late-login:")
        return ParseSeconds(mode.substr(11), f.loginSeconds);
    else
        return false;
    return true;
}

// The flags are independent and add up: "ads=fail,ads=skip" sets both failShow and skipShow.
bool ApplyAdverts(ServiceFaults::Adverts& f, std::string_view mode) {
    if (mode == "ok")
        f = {};
    else if (mode == "fail")
        f.failShow = true;
    else if (mode == "skip")
        f.skipShow = true;
    else if (mode == "never-ready")
        f.neverReady = true;
    else if (mode == "fail-init")
        f.failInit = true;
    else
        return false;
    return true;
}

} // namespace

std::string ServiceFaults::Apply(std::string_view text) {
    std::size_t pos = 0;
    // The test is <= so that an empty rest after a trailing comma is still visited and skipped.
    // For "ads=fail," the size is 9: the comma at 8 moves pos to 9, the empty item moves it to 10,
    // and the loop ends.
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::string_view item =
            Trim(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
        pos = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return "expected service=mode, got " + Quote(item);
        const std::string_view service = Trim(item.substr(0, eq));
        const std::string_view mode = Trim(item.substr(eq + 1));
        bool known = true;
        // Two flags keep the two messages apart: a service nobody handles, and a known service
        // whose helper refused the mode.
        bool understood = false;
        if (service == "gpgs")
            understood = ApplyGameServices(gameServices, mode);
        else if (service == "cloud")
            understood = ApplyCloud(gameServices, mode);
        else if (service == "firebase" || service == "analytics")
            understood = ApplyAnalytics(analytics, mode);
        else if (service == "facebook" || service == "fb" || service == "social")
            understood = ApplySocial(social, mode);
        else if (service == "ads")
            understood = ApplyAdverts(adverts, mode);
        else
            known = false;
        if (!known) return "unknown service " + Quote(service) + " (gpgs, cloud, firebase, facebook, ads)";
        if (!understood) return "unknown mode " + Quote(mode) + " for " + std::string(service);
    }
    return {};
}

bool ServiceFaults::Validate(std::string_view text, std::string* message) {
    // Runs the real parser on a throwaway object, so checking and applying cannot disagree about
    // what is well formed.
    ServiceFaults scratch;
    std::string error = scratch.Apply(text);
    if (message) *message = error;
    return error.empty();
}

} // namespace sdk
