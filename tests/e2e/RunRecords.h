#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/DataObject.h"

namespace voltrun::e2e {

/// What a finished run left in its data folder, read the way a player's next start would find it: the save
/// record, the local game-services store and the analytics log.
class RunRecords {
  public:
    explicit RunRecords(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    /// The save record in the local save file (throws when there is none or it cannot be decoded).
    DataObject Saved() const;
    /// The record in the cloud saved game of that name in the game-services store (nullopt when there is none).
    std::optional<DataObject> CloudSaved(const std::string& name = "Voltrun Save") const;
    /// The first column of every row a query on the game-services store returns, as text.
    std::vector<std::string> Query(const std::string& sql) const;
    /// The parameters of every analytics event of that name, in the order they were logged.
    std::vector<nlohmann::json> Events(const std::string& name) const;

    /// The level win type value of a medal named in the run summary ("Gold" 0, "Silver" 1, "Bronze" 2; else 3).
    static int MedalValue(const std::string& medal) {
        return medal == "Gold" ? 0 : medal == "Silver" ? 1 : medal == "Bronze" ? 2 : 3;
    }
    /// A new player's record, as the game makes it from data/progress.json.
    static DataObject NewRecord();
    /// Writes record as the local save file of dataDir, as the game would have saved it.
    static void Write(const std::filesystem::path& dataDir, const DataObject& record);

  private:
    std::filesystem::path dataDir_;
};

} // namespace voltrun::e2e
