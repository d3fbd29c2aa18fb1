/*
 * Sends blocking HTTP requests through one reused libcurl handle and turns each result into a
 * Response. While a transfer runs, libcurl calls Collect to fill the body and Progress to poll the
 * abort flag; either can stop it, and Send then sorts the error into a Failure. A handle may not
 * serve two threads at once, so calls to Send on one client must not overlap, though another
 * thread may set the flag. Send joins base and path as they stand; ValidBaseUrl checks the one and
 * Segment escapes a piece of the other.
 */
#include "sdk/HttpClient.h"

#include <cctype>
#include <mutex>

#include <curl/curl.h>

namespace sdk {
namespace {

// curl_global_init is not thread-safe; do it once for the process, before the first handle.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What Collect writes to during one transfer. tooLarge lets Send tell a body over the limit from
// other write errors.
struct Collected {
    std::string* body;
    bool tooLarge = false;
};

} // namespace

// Trailing slashes are dropped, so a base ending in "/api//" joined with "/v1" ends in "/api/v1".
// abort may be null; otherwise it must outlive the client's requests. A failed curl_easy_init
// shows up only as an error from Send.
HttpClient::HttpClient(std::string baseUrl, Timeouts timeouts, const std::atomic<bool>* abort)
    : baseUrl_(std::move(baseUrl)), timeouts_(timeouts), abort_(abort) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    GlobalInit();
    curl_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

int HttpClient::Progress(void* self, long long, long long, long long, long long) {
    const auto* client = static_cast<const HttpClient*>(self);
    // A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return client->abort_ && client->abort_->load() ? 1 : 0;
}

std::size_t HttpClient::Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* c = static_cast<Collected*>(target);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past the limit; exactly MAX_RESPONSE_BYTES
    // is still accepted.
    if (c->body->size() + n > MAX_RESPONSE_BYTES) {
        c->tooLarge = true;
        return 0; // makes libcurl fail the transfer
    }
    c->body->append(data, n);
    return n;
}

HttpClient::Response HttpClient::Send(std::string_view method, std::string_view path, std::string_view body,
                                      std::string_view bearer) {
    Response r;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        r.error = "the HTTP client could not be set up";
        return r;
    }
    // The handle is reused so that its connection stays open between requests; options are set afresh.
    curl_easy_reset(curl);
    const std::string url = baseUrl_ + std::string(path);
    const std::string verb(method);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 302 comes back as the answer, and the bearer token goes to no
    // other host.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl takes whole milliseconds: 2.5 seconds become 2500. A value of 0 does not mean "at
    // once": it selects libcurl's default connect timeout here, and no limit for the total below.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connectSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.totalSeconds * 1000.0));
    // The asterisk matches every host, so proxy settings from the environment are not used.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (verb == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
        // libcurl keeps this pointer without copying, so body must stay alive until the transfer
        // ends. The size is given separately because a string_view need not end in a null
        // character.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (verb != "GET") headers = curl_slist_append(headers, "Content-Type: application/json");
    // No "Expect: 100-continue" round trip for larger saved games.
    headers = curl_slist_append(headers, "Expect:");
    std::string authorization;
    if (!bearer.empty()) {
        authorization = "Authorization: Bearer " + std::string(bearer);
        headers = curl_slist_append(headers, authorization.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    Collected collected{&r.body};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpClient::Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
    // libcurl calls the progress function only when NOPROGRESS is off; without this line the abort
    // flag would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpClient::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    const CURLcode code = curl_easy_perform(curl);
    // libcurl does not copy the header list, so it can be freed only after the transfer.
    curl_slist_free_all(headers);
    // The header string held the token; wipe it rather than leave it in freed memory.
    authorization.assign(authorization.size(), '\0');

    switch (code) {
    // Any complete HTTP answer counts here, a 404 or 500 included; callers must look at status as
    // well as failure.
    case CURLE_OK:
        r.failure = Failure::None;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        {
            curl_off_t retry = 0;
            if (curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retry) == CURLE_OK && retry > 0)
                r.retryAfterSeconds = static_cast<long>(retry);
        }
        return r;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        r.failure = Failure::Unreachable;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        r.failure = Failure::Timeout;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        r.failure = Failure::Aborted;
        break;
    default:
        r.failure = Failure::Other;
        break;
    }
    // A body over the limit ends as a write error and so as Failure::Other; only this text names
    // the cause. Partly received bytes are dropped.
    r.error = collected.tooLarge ? "the answer is larger than allowed" : curl_easy_strerror(code);
    r.body.clear();
    return r;
}

// Returns at the first rule broken and gives its reason, if the caller wants one.
bool HttpClient::ValidBaseUrl(std::string_view url, std::string* reason) {
    auto fail = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (url.empty()) return fail("it is empty");
    if (url.size() > 2048) return fail("it is too long");
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f)
            return fail("it holds spaces or control characters");
    // This function is static and may run before any client exists.
    GlobalInit();
    CURLU* u = curl_url();
    if (!u) return fail("it cannot be parsed");
    const std::string text(url);
    // No flags are passed, so libcurl does not guess a missing scheme and refuses such text.
    bool ok = curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    auto has = [u](CURLUPart part) {
        char* value = nullptr;
        // A part that is present but empty counts as absent.
        const bool present = curl_url_get(u, part, &value, 0) == CURLUE_OK && value && *value;
        curl_free(value);
        return present;
    };
    const char* why = nullptr;
    if (!ok) {
        why = "it is not a URL";
    } else {
        char* scheme = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        const std::string s = scheme ? scheme : "";
        curl_free(scheme);
        // A query or fragment is refused further down because Send appends the path to the end of
        // the base, where it would become part of them.
        if (s != "http" && s != "https")
            why = "it is not an http or https address";
        else if (!has(CURLUPART_HOST))
            why = "it names no host";
        else if (has(CURLUPART_USER) || has(CURLUPART_PASSWORD))
            why = "it carries a user name or password";
        else if (has(CURLUPART_QUERY) || has(CURLUPART_FRAGMENT))
            why = "it has a query or fragment";
    }
    curl_url_cleanup(u);
    return why ? fail(why) : true;
}

// Escapes byte by byte: "a/b" becomes "a%2Fb", since '/' is 0x2F, with high half 2 and low half
// 15, the digit F. A slash in a name therefore cannot start a new path step.
std::string HttpClient::Segment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // isalnum is undefined for negative values, which a plain char may hold for bytes above
        // 0x7F.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HEX[u >> 4]);
            out.push_back(HEX[u & 15]);
        }
    }
    // "." and ".." are path steps, not names.
    if (out == ".") return "%2E";
    if (out == "..") return "%2E%2E";
    return out;
}

} // namespace sdk
