#include "tests/e2e/RunRecords.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>

#include "engine/core/Paths.h"
#include "game/progress/PlayerDataConfig.h"
#include "game/progress/SaveRecordCodec.h"

namespace voltrun::e2e {
namespace {

PlayerDataConfig Config() { return PlayerDataConfig::Load(engine::Paths::GameDataDir() / "progress.json"); }

std::filesystem::path SaveFileOf(const std::filesystem::path& dataDir) {
    return dataDir / (Config().localSaveFileName + ".dat");
}

} // namespace

DataObject RunRecords::Saved() const {
    std::ifstream in(SaveFileOf(dataDir_), std::ios::binary);
    if (!in) throw std::runtime_error("no save file in " + dataDir_.string());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SaveRecordCodec::Decode(bytes);
}

std::optional<DataObject> RunRecords::CloudSaved(const std::string& name) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir_ / "services.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the game-services store in " + dataDir_.string());
    }
    sqlite3_stmt* statement = nullptr;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (sqlite3_prepare_v2(db, "SELECT data FROM saved_games WHERE name = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 0));
            bytes.emplace(data, data + sqlite3_column_bytes(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (!bytes) return std::nullopt;
    return SaveRecordCodec::Decode(*bytes);
}

std::vector<std::string> RunRecords::Query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only mode keeps a query from changing the store, and makes a missing file an error
    // instead of creating an empty one.
    if (sqlite3_open_v2((dataDir_ / "services.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open the game-services store in " + dataDir_.string());
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("bad query \"" + sql + "\": " + error);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // SQL NULL comes back as a null pointer and becomes an empty string.
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::vector<nlohmann::json> RunRecords::Events(const std::string& name) const {
    std::vector<nlohmann::json> events;
    // Without a log file the loop reads nothing and the result is empty.
    std::ifstream in(dataDir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a malformed line gives a discarded value, which is skipped.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("name", "") == name)
            events.push_back(event.value("params", nlohmann::json()));
    }
    return events;
}

DataObject RunRecords::NewRecord() { return Config().NewDataObject(); }

void RunRecords::Write(const std::filesystem::path& dataDir, const DataObject& record) {
    const PlayerDataConfig config = Config();
    std::filesystem::create_directories(dataDir);
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(record, config.libraryName);
    std::ofstream out(SaveFileOf(dataDir), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here, since the stream stays in its failed state through the
    // write.
    if (!out) throw std::runtime_error("cannot write the save file in " + dataDir.string());
}

} // namespace voltrun::e2e
