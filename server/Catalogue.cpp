/*
 * Loads the known leaderboards and achievements from services.json and answers lookups by id.
 * Loading stops with an exception at the first missing or malformed part, so a caller never
 * receives a half-filled catalogue. The lookups scan the loaded lists from the front and need no
 * other state.
 */
#include "server/Catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace server {

bool Catalogue::HasBoard(std::string_view id) const {
    for (const std::string& b : boards)
        if (b == id) return true;
    return false;
}

// The pointer leads into the achievements vector, so it holds only while the catalogue lives and
// that vector is not changed.
const sdk::AchievementDefinition* Catalogue::Achievement(std::string_view id) const {
    for (const sdk::AchievementDefinition& a : achievements)
        if (a.id == id) return &a;
    return nullptr;
}

Catalogue Catalogue::FromDataDir(const std::string& dataDir) {
    const std::string path = dataDir + "/services.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // it is reported by the "googlePlay" check below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    const auto fail = [&](const std::string& what) { return std::runtime_error(path + ": " + what); };
    if (!j.is_object() || !j.contains("googlePlay") || !j["googlePlay"].is_object())
        throw fail("no \"googlePlay\" object");
    const nlohmann::json& g = j["googlePlay"];
    if (!g.contains("leaderBoardIds") || !g["leaderBoardIds"].is_array()) throw fail("no \"leaderBoardIds\" list");
    if (!g.contains("gpgsIds") || !g["gpgsIds"].is_object()) throw fail("no \"gpgsIds\" object");

    Catalogue c;
    for (const nlohmann::json& id : g["leaderBoardIds"]) {
        if (!id.is_string() || id.get<std::string>().empty()) throw fail("a leaderboard id is not a text");
        c.boards.push_back(id.get<std::string>());
    }
    for (const auto& [key, value] : g["gpgsIds"].items()) {
        // The list also holds other kinds of ids, which are skipped; only keys beginning with this
        // prefix become achievements.
        if (key.rfind("achievement_", 0) != 0) continue;
        if (!value.is_string() || value.get<std::string>().empty()) throw fail("\"" + key + "\" is not a text");
        c.achievements.push_back(sdk::AchievementDefinition{value.get<std::string>(), key, {}, 0, false});
    }
    // An empty board list is an error, but a file without achievements is accepted.
    if (c.boards.empty()) throw fail("no leaderboards");
    return c;
}

} // namespace server
