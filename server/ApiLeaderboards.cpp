// Leaderboards: each player's best score per board, ranked by score (descending), then the earlier time it was
// reached, then the smaller player id, so that every entry has its own place and the order never changes by itself.
#include <pqxx/pqxx>

#include "server/Api.h"
#include "server/ApiSupport.h"
#include "server/Database.h"

namespace server {

namespace {

constexpr std::int64_t MAX_SCORE = 100000000;
constexpr int DEFAULT_TOP = 10;
constexpr int MAX_TOP = 100;

// top=N from the query (other parameters are ignored).
int TopFromQuery(const std::string& query) {
    int top = DEFAULT_TOP;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        if (part.rfind("top=", 0) == 0) {
            const std::string v = part.substr(4);
            if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos)
                throw BadRequest("top must be a whole number from 1 to 100");
            top = std::stoi(v);
            if (top < 1 || top > MAX_TOP) throw BadRequest("top must be a whole number from 1 to 100");
        }
        start = end + 1;
    }
    return top;
}

// The player's entry from the score_entry statement, or null when they have none on the board.
nlohmann::json OwnEntry(pqxx::transaction_base& tx, const std::string& board, std::int64_t player) {
    const pqxx::result r = tx.exec_prepared("score_entry", board, player);
    if (r.empty()) return nullptr;
    return {{"playerId", PlayerIdText(player)},
            {"name", r[0][2].as<std::string>()},
            {"score", r[0][0].as<std::int64_t>()},
            {"rank", r[0][3].as<std::int64_t>()},
            {"timeMs", r[0][1].as<std::int64_t>()}};
}

} // namespace

ApiResponse Api::PostScore(std::int64_t player, const std::string& board, const nlohmann::json& body) {
    if (!catalogue_.HasBoard(board)) throw ApiError(404, "not_found", "no such leaderboard");
    RequireObject(body);
    const std::int64_t score = IntField(body, "score", 0, MAX_SCORE, 422, "out_of_range");
    const std::int64_t now = NowMs();
    const nlohmann::json entry = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("score_post", board, player, score, now);
        nlohmann::json e = OwnEntry(tx, board, player);
        tx.commit();
        return e;
    });
    return ApiResponse{200, nlohmann::json{{"best", entry["score"]}, {"rank", entry["rank"]}}.dump(), {}};
}

ApiResponse Api::GetBoard(std::int64_t player, const std::string& board, const std::string& query) {
    if (!catalogue_.HasBoard(board)) throw ApiError(404, "not_found", "no such leaderboard");
    const int top = TopFromQuery(query);

    // The page may lag a little: a fresh standby serves it when there is one.
    nlohmann::json entries = nlohmann::json::array();
    std::int64_t total = 0;
    const Database::Node node = database_.ReadMayLag([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        const pqxx::result rows = tx.exec_prepared("board_page", board, top);
        entries = nlohmann::json::array();
        std::int64_t rank = 0;
        for (const pqxx::row& r : rows) {
            total = r[0].as<std::int64_t>();
            if (r[1].is_null()) continue; // an empty board
            entries.push_back({{"playerId", PlayerIdText(r[1].as<std::int64_t>())},
                               {"name", r[2].as<std::string>()},
                               {"score", r[3].as<std::int64_t>()},
                               {"rank", ++rank},
                               {"timeMs", r[4].as<std::int64_t>()}});
        }
    });
    // The caller's own entry comes from the primary, so it always shows their last score.
    const nlohmann::json me = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        return OwnEntry(tx, board, player);
    });
    const nlohmann::json j{{"boardId", board}, {"entries", std::move(entries)}, {"me", me}, {"total", total}};
    return ApiResponse{200, j.dump(), {{"X-Voltrun-Read-From", node == Database::Node::Standby ? "standby" : "primary"}}};
}

} // namespace server
