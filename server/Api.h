#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/Catalogue.h"
#include "server/RateLimiter.h"
#include "server/ServerConfig.h"
#include "server/SessionCache.h"

namespace server {

class Database;

/// What the HTTP layer hands over of a request.
struct ApiRequest {
    std::string method;
    /// Path and query, as sent ("/v1/leaderboards/x?top=5").
    std::string target;
    /// The Authorization header, or empty.
    std::string authorization;
    std::string body;
};

/// The answer: a status, a JSON body and any extra headers.
struct ApiResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

/// The game-services operations over JSON. Every handler checks its input completely before it changes anything;
/// bad input is answered with a status and {"error": code, "message": text}. Safe to call from many threads.
class Api {
  public:
    Api(const ServerConfig& config, Database& database, Catalogue catalogue);

    /// Answers one request.
    ApiResponse Handle(const ApiRequest& request);
    /// An error answer, for the HTTP layer's own refusals (oversized or unreadable requests).
    static ApiResponse Error(int status, std::string_view code, std::string_view message);

    /// Milliseconds since 1970-01-01 UTC.
    static std::int64_t NowMs();

  private:
    struct Route;

    ApiResponse Dispatch(const ApiRequest& request, const Route& route);
    /// The player a bearer token belongs to; throws 401 when it is missing, unknown or expired.
    std::int64_t Authenticate(const ApiRequest& request);
    /// Throws 429 when key has used up its calls.
    void Limit(const std::string& key);

    ApiResponse CreateAccount(const nlohmann::json& body);
    ApiResponse CreateSession(const nlohmann::json& body);
    ApiResponse GetSavedGame(std::int64_t player, const std::string& name);
    ApiResponse PutSavedGame(std::int64_t player, const std::string& name, const nlohmann::json& body);
    ApiResponse PostScore(std::int64_t player, const std::string& board, const nlohmann::json& body);
    ApiResponse GetBoard(std::int64_t player, const std::string& board, const std::string& query);
    ApiResponse ListAchievements(std::int64_t player);
    ApiResponse ChangeAchievement(std::int64_t player, const std::string& id, const nlohmann::json& body);
    ApiResponse AppendEvents(std::int64_t player, const nlohmann::json& body);
    ApiResponse Health();

    const ServerConfig& config_;
    Database& database_;
    Catalogue catalogue_;
    RateLimiter limiter_;
    SessionCache sessions_;
};

} // namespace server
