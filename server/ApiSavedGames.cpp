// Saved games: one per player and name, each write naming the version it replaces.
#include <pqxx/pqxx>

#include "game/progress/SaveRecordCodec.h"
#include "server/Api.h"
#include "server/ApiSupport.h"
#include "server/Database.h"
#include "server/Secrets.h"

namespace server {

namespace {

// The game's own limits on a saved game (sdk::GameServices).
constexpr std::size_t MAX_SAVED_GAME_BYTES = 3u << 20;
constexpr std::size_t MAX_SAVED_GAME_NAME = 100;
constexpr std::size_t MAX_DESCRIPTION_BYTES = 1024;

void CheckName(const std::string& name) {
    if (!PlainName(name, MAX_SAVED_GAME_NAME, ".-"))
        throw BadRequest("a saved game's name is 1 to 100 characters of A-Z a-z 0-9 _ . -");
}

// The GET object of what the save_get result holds, or of a saved game never written when it is empty.
nlohmann::json SavedGameJson(const std::string& name, const pqxx::result& found) {
    if (found.empty()) return {{"name", name}, {"version", 0}, {"data", ""}, {"description", ""}, {"lastModifiedMs", 0},
                    {"totalTimePlayedMs", 0}};
    const pqxx::row row = found[0];
    const pqxx::row* r = &row;
    const pqxx::binarystring data((*r)[1]);
    return {{"name", name},
            {"version", (*r)[0].as<std::int64_t>()},
            {"data", Secrets::Base64(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()))},
            {"description", (*r)[2].as<std::string>()},
            {"lastModifiedMs", (*r)[3].as<std::int64_t>()},
            {"totalTimePlayedMs", (*r)[4].as<std::int64_t>()}};
}

} // namespace

ApiResponse Api::GetSavedGame(std::int64_t player, const std::string& name) {
    CheckName(name);
    // A player's own saved game is read on the primary: it must show their last write.
    const nlohmann::json j = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        const pqxx::result r = tx.exec_prepared("save_get", player, name);
        return SavedGameJson(name, r);
    });
    return ApiResponse{200, j.dump(), {}};
}

ApiResponse Api::PutSavedGame(std::int64_t player, const std::string& name, const nlohmann::json& body) {
    CheckName(name);
    RequireObject(body);
    const std::int64_t baseVersion = IntField(body, "baseVersion", 0, std::numeric_limits<std::int64_t>::max() - 1);
    const std::string& text = TextField(body, "data", (MAX_SAVED_GAME_BYTES + 2) / 3 * 4);
    const std::string& description = TextField(body, "description", MAX_DESCRIPTION_BYTES);
    const std::int64_t played = IntField(body, "totalTimePlayedMs", 0, std::numeric_limits<std::int64_t>::max());

    const std::optional<std::vector<std::uint8_t>> data = Secrets::FromBase64(text);
    if (!data) throw BadRequest("\"data\" must be base64");
    if (data->size() > MAX_SAVED_GAME_BYTES) throw ApiError(413, "too_large", "a saved game holds at most 3 MiB");
    try {
        (void)SaveRecordCodec::Decode(*data);
    } catch (const std::exception& e) {
        throw ApiError(422, "invalid_save", std::string("\"data\" is not a save record: ") + e.what());
    }

    const std::int64_t now = NowMs();
    const pqxx::binarystring bytes(data->data(), data->size());
    nlohmann::json current;
    const std::int64_t version = database_.Primary().Run([&](pqxx::connection& c) -> std::int64_t {
        pqxx::nontransaction tx(c);
        // Only the version the writer read is replaced; anything else is a conflict and nothing changes.
        const pqxx::result r = baseVersion == 0
                                   ? tx.exec_prepared("save_insert", player, name, bytes, description, now, played)
                                   : tx.exec_prepared("save_update", player, name, baseVersion, bytes, description,
                                                      now, played);
        if (r.empty()) {
            const pqxx::result held = tx.exec_prepared("save_get", player, name);
            current = SavedGameJson(name, held);
            return 0;
        }
        tx.commit();
        return r[0][0].as<std::int64_t>();
    });
    if (version == 0)
        throw ApiError(409, "conflict", "the saved game has changed since version " + std::to_string(baseVersion),
                       nlohmann::json{{"current", current}});
    return ApiResponse{200, nlohmann::json{{"version", version}, {"lastModifiedMs", now}}.dump(), {}};
}

} // namespace server
