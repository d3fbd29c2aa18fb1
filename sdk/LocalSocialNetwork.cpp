#include "sdk/LocalSocialNetwork.h"

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "sdk/LocalDatabase.h"
#include "sdk/LogText.h"
#include "sdk/SqlStatement.h"
#include "sdk/WallClock.h"

namespace sdk {
namespace {

constexpr std::size_t MAX_REQUEST_TEXT_BYTES = 1024;

using wall_clock::NowMs;

// The count must be at least 1, because the first character is written unconditionally. That first
// digit is kept off zero: a draw of 8 gives '9', and a draw of 9 wraps round to '1'.
std::string RandomDigits(int count) {
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s(static_cast<std::size_t>(count), '0');
    s[0] = static_cast<char>('1' + digit(rd) % 9);
    for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<char>('0' + digit(rd));
    return s;
}

// Permission names are lower-case words joined by '_' ("public_profile"); nothing else is sent or stored.
bool ValidPermission(std::string_view p) {
    if (p.empty() || p.size() > 64) return false;
    for (char c : p)
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

// Needs no escaping, since ValidPermission keeps commas and empty names out of the list; Split
// reverses it.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// Reads back what Join wrote and drops parts that are not valid permission names, so "email,,X1"
// gives just "email".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        std::string p = text.substr(pos, comma - pos);
        if (ValidPermission(p)) out.push_back(std::move(p));
        // When no comma is left this becomes size + 1, which ends the loop.
        pos = comma + 1;
    }
    return out;
}

// Accepts lower-case http and https schemes with at least one byte after them. Spaces, control
// characters and DEL are refused anywhere in the link.
bool HttpLink(std::string_view url) {
    if (url.size() > 2048) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return (url.substr(0, 8) == "https://" && url.size() > 8) || (url.substr(0, 7) == "http://" && url.size() > 7);
}

// The error goes in without JSON escaping, so it must hold no quotes or backslashes; the callers
// here pass fixed texts.
std::string ErrorRaw(std::string_view error) { return "{\"error\":\"" + std::string(error) + "\"}"; }

} // namespace

LocalSocialNetwork::LocalSocialNetwork(engine::Engine& world, LocalDatabase& db, Options options)
    : db_(db), options_(std::move(options)), scheduler_(world) {
    // An empty hook selects the logging default, so openUrl_ can be called without a check from
    // the start.
    SetOpenUrl(nullptr);
}

LocalSocialNetwork::~LocalSocialNetwork() = default;

void LocalSocialNetwork::SetOpenUrl(OpenUrl hook) {
    openUrl_ =
        hook ? std::move(hook) : OpenUrl([](std::string_view url) { engine::Log("Open URL: " + LogText(url, 2048)); });
}

void LocalSocialNetwork::Init(InitCallback callback) {
    if (faults_.failInit) {
        // A configured failure also undoes an earlier successful Init.
        initialized_ = false;
    } else if (!initialized_) {
        initialized_ = true;
        // A login from an earlier run holds until it expires or the player logs out.
        if (db_.Open()) {
            SqlStatement q(db_,
                           "SELECT user_id, logged_in, permissions, expires_ms FROM social_account WHERE slot = 1");
            // The row counts as a login only while its flag is set, its expiry lies ahead and it
            // has a user id.
            if (q.Step() && q.Int64(1) != 0 && q.Int64(3) > NowMs() && !q.Text(0).empty())
                token_ = AccessToken{q.Text(0), Split(q.Text(2)), q.Int64(3)};
        }
    }
    // The callback is posted after a failure too, so the caller has to ask IsInitialized for the
    // outcome.
    if (callback) scheduler_.Post(std::move(callback));
}

void LocalSocialNetwork::ActivateApp() {
    if (initialized_) ++activations_;
}

// Ignores the logged_in flag, so a player who logged out or whose login expired gets the same id
// at the next login. Empty when the store cannot be opened or has no row.
std::string LocalSocialNetwork::StoredUserId() {
    if (!db_.Open()) return {};
    SqlStatement q(db_, "SELECT user_id FROM social_account WHERE slot = 1");
    return q.Step() ? q.Text(0) : std::string();
}

bool LocalSocialNetwork::StoreAccount(const std::string& userId, bool loggedIn,
                                      const std::vector<std::string>& permissions, std::int64_t expiresMs) {
    if (!db_.Open()) return false;
    // The slot is fixed at 1, the one that Init and StoredUserId query, so a new login takes the
    // place of the old row.
    SqlStatement put(db_, "INSERT OR REPLACE INTO social_account (slot, user_id, logged_in, permissions, expires_ms)"
                          " VALUES (1, ?1, ?2, ?3, ?4)");
    put.Bind(1, userId).Bind(2, static_cast<std::int64_t>(loggedIn ? 1 : 0)).Bind(3, Join(permissions));
    put.Bind(4, expiresMs);
    return put.Run();
}

void LocalSocialNetwork::LogInWithReadPermissions(std::span<const std::string> permissions, LoginCallback callback) {
    auto fail = [this, &callback](std::string error) {
        if (!callback) return;
        LoginResult r;
        r.rawResult = ErrorRaw(error);
        r.error = std::move(error);
        scheduler_.Post([cb = std::move(callback), r = std::move(r)] { cb(r); });
    };
    if (!initialized_) return fail("the SDK is not initialised");
    std::vector<std::string> asked;
    for (const std::string& p : permissions) {
        if (!ValidPermission(p)) return fail("invalid permission");
        asked.push_back(p);
    }
    if (callback) loginCallbacks_.push_back(std::move(callback));
    if (loginPending_) return;
    loginPending_ = true;
    auto finish = [this, asked = std::move(asked)] { FinishLogin(asked); };
    if (faults_.loginSeconds > 0.0f) scheduler_.PostAfter(faults_.loginSeconds, std::move(finish));
    else scheduler_.Post(std::move(finish));
}

void LocalSocialNetwork::FinishLogin(const std::vector<std::string>& permissions) {
    // Cleared before the callbacks run, so that one of them can start another login.
    loginPending_ = false;
    LoginResult result;
    // Faults are read when the answer is due, so a change made during the wait still counts.
    if (faults_.login == ServiceFaults::SignIn::Cancel) {
        result.cancelled = true;
        result.rawResult = "{\"cancelled\":true}";
    } else if (faults_.login != ServiceFaults::SignIn::Succeed) {
        result.error = "the login failed (configured to fail)";
        result.rawResult = ErrorRaw(result.error);
    } else {
        std::string userId = StoredUserId();
        if (userId.empty()) userId = RandomDigits(15);
        // The cast widens before multiplying: 60 days are 5,184,000,000 ms, too many for 32 bits.
        // Zero or negative loginDays count as one day.
        const std::int64_t expires = NowMs() + static_cast<std::int64_t>(std::max(1, options_.loginDays)) * 86400000;
        if (!StoreAccount(userId, true, permissions, expires))
            engine::LogError("Social network: the login cannot be kept for the next run");
        // Set even when storing failed; the login then holds for this run.
        token_ = AccessToken{userId, permissions, expires};
        result.accessToken = *token_;
        std::string granted;
        // Valid permission names contain no character that JSON would need escaped.
        for (const std::string& p : permissions) granted += (granted.empty() ? "\"" : ",\"") + p + "\"";
        result.rawResult = "{\"user_id\":\"" + userId + "\",\"granted_permissions\":[" + granted + "]}";
    }
    std::vector<LoginCallback> callbacks;
    // Swapping leaves the member list empty before the calls, so a callback that logs in again
    // adds to a fresh list and does not disturb this loop.
    callbacks.swap(loginCallbacks_);
    for (LoginCallback& cb : callbacks) cb(result);
}

void LocalSocialNetwork::LogOut() {
    if (!token_) return;
    // Must run before the reset, as it reads the token. The row stays with its flag cleared, which
    // keeps the user id for the next login.
    StoreAccount(token_->userId, false, token_->permissions, token_->expirationMs);
    token_.reset();
}

void LocalSocialNetwork::AppRequest(std::string_view message, std::string_view title, AppRequestCallback callback) {
    AppRequestResult r;
    if (!token_)
        r.error = "not logged in";
    else if (message.empty() || message.size() > MAX_REQUEST_TEXT_BYTES || title.size() > MAX_REQUEST_TEXT_BYTES)
        r.error = "the message must have 1 to 1024 bytes and the title at most 1024";
    if (r.error.empty()) {
        r.requestId = RandomDigits(15);
        r.rawResult = "{\"request\":\"" + r.requestId + "\",\"to\":[]}";
        engine::Log("Social network: app request \"" + LogText(title, 128) + "\" sent");
        if (HttpLink(options_.appRequestLink)) openUrl_(options_.appRequestLink);
    } else {
        r.rawResult = ErrorRaw(r.error);
    }
    if (callback) scheduler_.Post([cb = std::move(callback), r = std::move(r)] { cb(r); });
}

void LocalSocialNetwork::FeedShare(const FeedShareContent& content, ShareCallback callback) {
    ShareResult r;
    if (!token_)
        r.error = "not logged in";
    else if (!HttpLink(content.link))
        r.error = "the link must be an http or https URL";
    if (r.error.empty()) {
        // The post id is the user id and 15 random digits joined by '_'.
        r.postId = token_->userId + "_" + RandomDigits(15);
        r.rawResult = "{\"postId\":\"" + r.postId + "\"}";
        openUrl_(content.link);
    } else {
        r.rawResult = ErrorRaw(r.error);
    }
    if (callback) scheduler_.Post([cb = std::move(callback), r = std::move(r)] { cb(r); });
}

} // namespace sdk
