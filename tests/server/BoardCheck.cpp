/*
 * Holds a parsed leaderboard page against the best scores a test has recorded and describes the
 * first mismatch it meets. Shape and sizes are checked first, because the loop over the entries
 * relies on them when it indexes the sorted scores.
 */
#include "tests/server/BoardCheck.h"

#include <algorithm>
#include <tuple>
#include <vector>

std::string CheckBoardPage(const nlohmann::json& page, const std::map<std::string, long long>& best, std::size_t top) {
    if (!page.is_object() || !page.contains("entries") || !page.contains("total") || !page["entries"].is_array())
        return "not a board page: " + page.dump();
    const nlohmann::json& entries = page["entries"];
    if (page["total"] != best.size())
        return "total " + page["total"].dump() + ", expected " + std::to_string(best.size());
    // A short board gives a short page: with top 10 and 3 players, 3 entries are due.
    if (entries.size() != std::min(top, best.size()))
        return std::to_string(entries.size()) + " entries, expected " + std::to_string(std::min(top, best.size()));
    // The top `top` scores, recomputed from what was posted (ties among equal scores are checked by order below).
    std::vector<long long> scores;
    for (const auto& [id, score] : best) scores.push_back(score);
    // Sorting through reverse iterators puts the highest first: 40, 90, 70 becomes 90, 70, 40.
    std::sort(scores.rbegin(), scores.rend());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& e = entries[i];
        const std::string id = e["playerId"].get<std::string>();
        const auto it = best.find(id);
        if (it == best.end()) return "entry " + std::to_string(i) + " is an unknown player " + id;
        if (e["score"] != it->second) return "player " + id + " shows " + e["score"].dump() + ", best " + std::to_string(it->second);
        if (e["score"] != scores[i]) return "place " + std::to_string(i + 1) + " holds " + e["score"].dump() + ", expected " + std::to_string(scores[i]);
        if (e["rank"] != i + 1) return "place " + std::to_string(i + 1) + " has rank " + e["rank"].dump();
        if (i > 0) {
            const nlohmann::json& p = entries[i - 1];
            // Negating the score makes the ascending tuple order put high scores first. Ids
            // compare as numbers, so 9 comes before 10. Equal keys fail too, which catches a
            // player listed twice in a row.
            const auto key = [](const nlohmann::json& x) {
                return std::make_tuple(-x["score"].get<long long>(), x["timeMs"].get<long long>(),
                                       std::stoll(x["playerId"].get<std::string>()));
            };
            if (!(key(p) < key(e))) return "places " + std::to_string(i) + " and " + std::to_string(i + 1) + " are out of order";
        }
    }
    return {};
}
