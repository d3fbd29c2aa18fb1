/*
 * Turns one HTTP request into one JSON answer. Handle splits the target into a route, and Dispatch
 * matches it against the known paths, checks the method and calls the operation. Apart from the
 * health check and the making of accounts and sessions, a request must first yield a player id
 * from its bearer token and then pass that player's rate limit. Refusals travel as ApiError
 * exceptions, which Handle alone turns into answers. The session cache and the rate limiter are
 * shared by all requests.
 */
#include "server/Api.h"

#include <chrono>
#include <cstdio>
#include <pqxx/pqxx>

#include "server/ApiSupport.h"
#include "server/Database.h"
#include "server/Secrets.h"

namespace server {

// A split request target: the path's segments are already percent-decoded, while the query stays
// raw, without its "?".
struct Api::Route {
    std::vector<std::string> segments;
    std::string query;
};

namespace {

// Gives -1 for anything but a hex digit, which ParseTarget uses to refuse a bad escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits "/a/b%2Ec?x=1" into its decoded segments and the raw query.
bool ParseTarget(const std::string& target, std::vector<std::string>& segments, std::string& query) {
    const auto q = target.find('?');
    const std::string path = target.substr(0, q);
    if (q != std::string::npos) query = target.substr(q + 1);
    if (path.empty() || path[0] != '/') return false;
    std::string current;
    // Runs one step past the end so that the last segment is stored too. A trailing slash
    // therefore adds an empty segment: "/healthz/" gives two and matches no route.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            segments.push_back(std::move(current));
            current.clear();
        } else if (path[i] == '%') {
            // Both digits must lie inside the path: "/%4" has size 3, so at i = 1 the test 3 >= 3
            // refuses it.
            if (i + 2 >= path.size() + 0 || HexValue(path[i + 1]) < 0 || HexValue(path[i + 2]) < 0) return false;
            // Decoding comes after the split, so "%2F" puts a slash inside a segment instead of
            // starting a new one. For "%2E" the sum is 2 * 16 + 14 = 46, a dot.
            current.push_back(static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2])));
            i += 2;
        } else {
            current.push_back(path[i]);
        }
    }
    return true;
}

std::string ErrorBody(std::string_view code, std::string_view message, const nlohmann::json& extra) {
    // The code and message are written last, so they win over fields of the same name in extra.
    nlohmann::json j = extra.is_object() ? extra : nlohmann::json::object();
    j["error"] = code;
    j["message"] = message;
    return j.dump();
}

} // namespace

// Config and database are held by reference and must outlive this object; the catalogue is moved
// in.
Api::Api(const ServerConfig& config, Database& database, Catalogue catalogue)
    : config_(config), database_(database), catalogue_(std::move(catalogue)),
      limiter_(config.rateLimit, config.rateBurst) {}

std::int64_t Api::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ApiResponse Api::Error(int status, std::string_view code, std::string_view message) {
    return ApiResponse{status, ErrorBody(code, message, nlohmann::json::object()), {}};
}

ApiResponse Api::Handle(const ApiRequest& request) {
    try {
        Route route;
        if (!ParseTarget(request.target, route.segments, route.query))
            throw ApiError(400, "bad_request", "the request's path is malformed");
        return Dispatch(request, route);
    } catch (const ApiError& e) {
        ApiResponse r{e.status, ErrorBody(e.code, e.what(), e.extra), {}};
        // Repeats the wait that Limit put into the body as a header, never below one second.
        if (e.status == 429)
            r.headers.emplace_back("Retry-After", std::to_string(std::max(1, e.extra.value("retryAfterSeconds", 1))));
        return r;
    } catch (const pqxx::broken_connection& e) {
        // The exception's text goes to the log only; the client gets a fixed sentence. This
        // handler must stay ahead of the general one, or a lost connection would be answered with
        // 500 instead of 503.
        std::fprintf(stderr, "voltrun-server: database unreachable: %s\n", e.what());
        return Error(503, "internal", "the database cannot be reached; try again later");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voltrun-server: %s %s failed: %s\n", request.method.c_str(), request.target.c_str(), e.what());
        return Error(500, "internal", "the server could not complete the request");
    }
}

ApiResponse Api::Dispatch(const ApiRequest& request, const Route& route) {
    const std::vector<std::string>& s = route.segments;
    const std::string& m = request.method;
    // Parses only when called, after allow, so a wrong method is answered with 405 even if the
    // body is malformed. With exceptions turned off, the parser returns a discarded value on bad
    // input.
    const auto body = [&request] {
        nlohmann::json j = nlohmann::json::parse(request.body, nullptr, false);
        if (j.is_discarded()) throw ApiError(400, "bad_json", "the body is not well-formed JSON");
        return j;
    };
    const auto allow = [&m](const char* method) {
        if (m != method) throw ApiError(405, "bad_request", std::string("this path takes ") + method + " only");
    };

    if (s.size() == 1 && s[0] == "healthz") {
        allow("GET");
        return Health();
    }
    if (s.size() < 2 || s[0] != "v1") throw ApiError(404, "not_found", "no such path");

    if (s.size() == 2 && s[1] == "accounts") {
        allow("POST");
        return CreateAccount(body());
    }
    if (s.size() == 2 && s[1] == "sessions") {
        allow("POST");
        return CreateSession(body());
    }
    // Unknown paths get their 404 before any token lookup. The branches below rely on this list
    // for their segment counts, so a new route must be added here as well.
    const bool known = (s.size() == 3 && s[1] == "savedgames") ||
                       (s.size() == 4 && s[1] == "leaderboards" && s[3] == "scores") ||
                       (s.size() == 3 && s[1] == "leaderboards") || (s.size() == 2 && s[1] == "achievements") ||
                       (s.size() == 3 && s[1] == "achievements") ||
                       (s.size() == 3 && s[1] == "analytics" && s[2] == "events");
    if (!known) throw ApiError(404, "not_found", "no such path");

    const std::int64_t player = Authenticate(request);
    Limit("p" + std::to_string(player));

    if (s[1] == "savedgames") {
        if (m == "GET") return GetSavedGame(player, s[2]);
        allow("PUT");
        return PutSavedGame(player, s[2], body());
    }
    if (s[1] == "leaderboards") {
        if (s.size() == 4) {
            allow("POST");
            return PostScore(player, s[2], body());
        }
        allow("GET");
        return GetBoard(player, s[2], route.query);
    }
    if (s[1] == "achievements") {
        if (s.size() == 2) {
            allow("GET");
            return ListAchievements(player);
        }
        allow("POST");
        return ChangeAchievement(player, s[2], body());
    }
    // Only analytics/events is left of the known paths.
    allow("POST");
    return AppendEvents(player, body());
}

std::int64_t Api::Authenticate(const ApiRequest& request) {
    static constexpr std::string_view BEARER = "Bearer ";
    const std::string& h = request.authorization;
    // A header holding just the prefix, with no token after it, is refused too.
    if (h.size() <= BEARER.size() || h.compare(0, BEARER.size(), BEARER) != 0)
        throw ApiError(401, "unauthorized", "sign in first: this call needs \"Authorization: Bearer <token>\"");
    const std::string token = h.substr(BEARER.size());
    if (token.size() > 256) throw ApiError(401, "unauthorized", "the session token is not valid");
    const std::vector<std::uint8_t> hash = Secrets::TokenHash(token);
    // The cache is keyed by the token's hash, not by the token itself.
    const std::string key(hash.begin(), hash.end());
    const std::int64_t now = NowMs();
    // A result of 0 counts as a miss and leads to the database.
    if (const std::int64_t player = sessions_.Find(key, now)) return player;
    const pqxx::result r = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return tx.exec_prepared("session_player", pqxx::binarystring(hash.data(), hash.size()), now);
    });
    if (r.empty()) throw ApiError(401, "unauthorized", "the session token is unknown or has expired; sign in again");
    const std::int64_t player = r[0][0].as<std::int64_t>();
    sessions_.Remember(key, player, r[0][1].as<std::int64_t>(), now);
    return player;
}

void Api::Limit(const std::string& key) {
    const int wait = limiter_.Take(key, NowMs());
    if (wait > 0)
        throw ApiError(429, "rate_limited", "too many calls; slow down",
                       nlohmann::json{{"retryAfterSeconds", wait}});
}

// Only a broken connection counts as down; other failures pass up to Handle and become a 500. The
// standby count is reported but does not affect the status.
ApiResponse Api::Health() {
    bool up = true;
    try {
        database_.Primary().Run([](pqxx::connection& c) {
            pqxx::nontransaction tx(c);
            tx.exec("SELECT 1");
        });
    } catch (const pqxx::broken_connection&) {
        up = false;
    }
    const nlohmann::json j{{"ok", up}, {"db", up ? "primary" : "unreachable"}, {"standbys", database_.HealthyStandbys()}};
    return ApiResponse{up ? 200 : 503, j.dump(), {}};
}

} // namespace server
