#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

/// Checks a board page against what was posted: best[playerId] is each player's best score. The page must list
/// the best scores in board order (score descending, then the earlier time, then the smaller player id), ranked
/// 1, 2, 3 ..., with every listed score the player's best, and total the number of players. Returns "" when it
/// holds, else what is wrong.
std::string CheckBoardPage(const nlohmann::json& page, const std::map<std::string, long long>& best, std::size_t top);
