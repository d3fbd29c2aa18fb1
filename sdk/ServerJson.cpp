/*
 * Turns the server's JSON text into typed values and typed values into request bodies, keeping no
 * state between calls. On the way in, the text becomes a JSON document, small checked readers copy
 * one field at a time into a local result, and that result is returned once its required fields
 * have passed. Malformed text needs no branch of its own, because a failed document is simply not
 * an object. On the way out, a document is built and dumped on one line. A conflict is read by
 * cutting out its inner object and sending it through the ordinary saved-game reader.
 */
#include "sdk/ServerJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "sdk/Base64.h"
#include "sdk/GameServices.h"

namespace sdk {
namespace {

using json = nlohmann::json;

constexpr std::size_t MAX_TEXT_BYTES = 4096;
// Steps are read as 64-bit numbers but stored as int; this bound makes the later casts lossless.
constexpr std::int64_t MAX_STEPS = std::numeric_limits<int>::max();

// With exceptions turned off, malformed text gives a discarded value for which is_object() is
// false, so callers must test that before they index the result.
json Parse(std::string_view body) { return json::parse(body.begin(), body.end(), nullptr, false); }

// Accepts integers in [lo, hi], both ends included, and leaves out untouched on failure. A number
// written as 5.0 counts as a float and is refused. An unsigned value past the signed range, such
// as 9223372036854775808, turns negative in the conversion, so the default lower bound of 0
// refuses it too.
bool Int(const json& j, const char* key, std::int64_t& out, std::int64_t lo = 0,
         std::int64_t hi = std::numeric_limits<std::int64_t>::max()) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const std::int64_t v = it->get<std::int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// The limit counts bytes, not characters. An empty string passes, so callers that need content
// check for it themselves.
bool Text(const json& j, const char* key, std::string& out, std::size_t maxBytes = MAX_TEXT_BYTES) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) return false;
    out = s;
    return true;
}

std::optional<LeaderboardScore> ParseEntry(const json& j) {
    if (!j.is_object()) return std::nullopt;
    LeaderboardScore s;
    std::int64_t rank = 0;
    if (!Text(j, "playerId", s.playerId, 256) || s.playerId.empty() || !Text(j, "name", s.playerName, 256) ||
        !Int(j, "score", s.value) || !Int(j, "rank", rank, 1, std::numeric_limits<int>::max()) ||
        !Int(j, "timeMs", s.timeMs))
        return std::nullopt;
    s.rank = static_cast<int>(rank);
    return s;
}

} // namespace

std::string ServerJson::SavedGameWireName(std::string_view name) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string wire;
    for (char c : name) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could give a negative
        // index into HEX.
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-') {
            wire.push_back(c);
        } else {
            // The underscore itself is escaped too, so in the result it only ever starts an
            // escape: "a b" becomes a_20b, while "a_20b" becomes a_5F20b.
            wire.push_back('_');
            wire.push_back(HEX[u >> 4]);
            wire.push_back(HEX[u & 15]);
        }
    }
    // The limit applies to the escaped form, where each replaced byte counts as three.
    if (wire.empty() || wire.size() > GameServices::MAX_SAVED_GAME_NAME) return {};
    return wire;
}

std::optional<ServerJson::SavedGame> ServerJson::ParseSavedGame(std::string_view body, std::string_view name) {
    const json doc = Parse(body);
    if (!doc.is_object()) return std::nullopt;
    SavedGame g;
    std::string data;
    std::string answeredName;
    // Base64 needs four characters for every started group of three bytes, and this limit leaves
    // one group spare: for 10 bytes it allows (3 + 2) * 4 = 20 characters where 16 are needed. The
    // name in the answer must equal the one asked for, so an answer about another save is refused.
    if (!Int(doc, "version", g.version) || !Text(doc, "data", data, (GameServices::MAX_SAVED_GAME_BYTES / 3 + 2) * 4) ||
        !Int(doc, "lastModifiedMs", g.metadata.lastModifiedMs) ||
        !Int(doc, "totalTimePlayedMs", g.metadata.totalTimePlayedMs) || !Text(doc, "name", answeredName, 256) ||
        answeredName != name)
        return std::nullopt;
    // A description the server never had comes as null or not at all.
    if (doc.contains("description") && !doc["description"].is_null() &&
        !Text(doc, "description", g.metadata.description))
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(data, GameServices::MAX_SAVED_GAME_BYTES);
    if (!bytes) return std::nullopt;
    g.data = std::move(*bytes);
    g.metadata.filename = std::string(name);
    g.metadata.length = g.data.size();
    g.metadata.isOpen = false;
    return g;
}

std::optional<ServerJson::SavedGame> ServerJson::ParseConflict(std::string_view body, std::string_view name) {
    const json doc = Parse(body);
    // Indexing a const document with an absent key is undefined in this library, so contains() has
    // to come first.
    if (!doc.is_object() || !doc.contains("current") || !doc["current"].is_object()) return std::nullopt;
    return ParseSavedGame(doc["current"].dump(), name);
}

std::string ServerJson::SavedGameWrite(std::int64_t baseVersion, std::span<const std::uint8_t> data,
                                       std::string_view description, std::int64_t totalTimePlayedMs) {
    json doc = {{"baseVersion", baseVersion},
                {"data", Base64::Encode(data)},
                {"description", std::string(description)},
                {"totalTimePlayedMs", totalTimePlayedMs}};
    // Text that is not valid UTF-8 would make dump() throw; the replace handler writes the
    // replacement character instead.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ServerJson::Written> ServerJson::ParseWritten(std::string_view body) {
    const json doc = Parse(body);
    Written w;
    // The lowest version accepted here is 1, since 0 stands for a save that was never written.
    if (!doc.is_object() || !Int(doc, "version", w.version, 1) || !Int(doc, "lastModifiedMs", w.lastModifiedMs))
        return std::nullopt;
    return w;
}

std::optional<LeaderboardScoreData> ServerJson::ParseLeaderboard(std::string_view body) {
    const json doc = Parse(body);
    if (!doc.is_object()) return std::nullopt;
    LeaderboardScoreData data;
    if (!Text(doc, "boardId", data.leaderboardId, 256)) return std::nullopt;
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array() || entries->size() > 100) return std::nullopt;
    // One bad entry refuses the whole page, so a caller never gets a ranking with gaps.
    for (const json& e : *entries) {
        std::optional<LeaderboardScore> s = ParseEntry(e);
        if (!s) return std::nullopt;
        data.scores.push_back(std::move(*s));
    }
    if (auto me = doc.find("me"); me != doc.end() && !me->is_null()) {
        std::optional<LeaderboardScore> s = ParseEntry(*me);
        if (!s) return std::nullopt;
        data.playerScore = std::move(*s);
    }
    std::int64_t total = 0;
    if (doc.contains("total") && Int(doc, "total", total, 0, std::numeric_limits<int>::max()))
        data.totalPlayers = static_cast<int>(total);
    data.valid = true;
    return data;
}

std::string ServerJson::Score(std::int64_t score) { return json{{"score", score}}.dump(); }

std::optional<std::vector<Achievement>> ServerJson::ParseAchievements(std::string_view body) {
    const json doc = Parse(body);
    if (!doc.is_object() || !doc.contains("achievements") || !doc["achievements"].is_array()) return std::nullopt;
    std::vector<Achievement> list;
    for (const json& j : doc["achievements"]) {
        if (!j.is_object()) return std::nullopt;
        Achievement a;
        std::string state;
        std::int64_t steps = 0;
        std::int64_t total = 0;
        if (!Text(j, "id", a.id, 256) || a.id.empty() || !Text(j, "state", state, 16) ||
            !Int(j, "currentSteps", steps, 0, MAX_STEPS) || !Int(j, "totalSteps", total, 0, MAX_STEPS) ||
            !Int(j, "lastUpdatedMs", a.lastModifiedMs))
            return std::nullopt;
        // A hidden achievement keeps both flags at false; an unknown state refuses the list.
        if (state == "hidden") {
        } else if (state == "revealed") {
            a.isRevealed = true;
        } else if (state == "unlocked") {
            a.isRevealed = true;
            a.isUnlocked = true;
        } else {
            return std::nullopt;
        }
        a.name = a.id;
        a.totalSteps = static_cast<int>(total);
        a.isIncremental = total > 0;
        // Caps progress at the goal: 12 steps of 10 are stored as 10. Without a goal the total is
        // 0 and so is the step count.
        a.currentSteps = static_cast<int>(std::min(steps, total));
        a.unlockedMs = a.isUnlocked ? a.lastModifiedMs : 0;
        // Being unlocked outranks the steps: 3 of 10 gives 30.0 while locked but 100.0 once
        // unlocked. The test for total > 0 keeps the division away from zero.
        a.percentCompleted = a.isUnlocked ? 100.0 : total > 0 ? 100.0 * static_cast<double>(a.currentSteps) / total : 0.0;
        list.push_back(std::move(a));
    }
    return list;
}

std::string ServerJson::AchievementChange(std::string_view op, int steps, double percent) {
    json doc = {{"op", std::string(op)}};
    if (op == "increment") doc["steps"] = steps;
    // JSON has no notation for NaN or infinity, so such a percentage is sent as 0.0.
    if (op == "progress") doc["percent"] = std::isfinite(percent) ? percent : 0.0;
    return doc.dump();
}

std::string ServerJson::Event(std::string_view name, std::span<const AnalyticsParameter> parameters,
                              std::int64_t timeMs) {
    // The ordered type keeps insertion order, where plain json would sort the keys. Starting from
    // an explicit object makes an event without parameters send {} rather than null. A repeated
    // name keeps its first position and takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name()] = v; }, p.value());
    nlohmann::ordered_json doc;
    doc["name"] = std::string(name);
    doc["timeMs"] = timeMs;
    doc["params"] = std::move(params);
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace sdk
