#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/DataObject.h"
#include "game/progress/WeaponData.h"

/// Tuning of the progress model, fixed for the run. Content fills it from data/progress.json.
struct PlayerDataConfig {
    /// Development switch: every run starts from a new record, nothing is saved, the cloud copy is never read.
    bool debugMode = false;
    /// In debug mode, how many leading classic levels have every variant unlocked in the new record. [>= 0]
    int debugLevelsUnlocked = 0;
    /// Written into every new record as its saveVersion.
    int currSaveVersion = 0;
    /// Name of the cloud saved game.
    std::string googleSaveFileName = "Voltrun Save";
    /// Base name of the local save file in the data folder; ".dat" is appended.
    std::string localSaveFileName = "PlayerData";
    /// Simple name of the code library written into the stored record. Other builds of the game resolve
    /// the record's classes by this name, so it stays "Assembly-CSharp" for cloud copies to be shared.
    std::string libraryName = "Assembly-CSharp";
    /// One entry per weapon; entry i pairs with entry i of the record's weaponUpgradeData.
    std::vector<WeaponData> weaponData;
    /// Upgrade points charged for one fire-rate or damage step, for every weapon. [>= 0]
    int weaponUpgradePrice = 0;
    /// Maximum player health at each health step.
    std::vector<int> healthUpgradeValues;
    /// Upgrade points charged for one health step. [>= 0]
    int healthUpgradePrice = 0;
    /// XP needed to finish XP level 0. [> 0]
    int baseXP = 100;
    /// Growth of the XP cap per XP level, as a fraction of baseXP.
    float xpIncreaseFactor = 0.1f;
    /// Per classic level: non-zero when the level can be unlocked and played in this build.
    std::vector<int> demoLevels;
    /// Upgrade points of a new player.
    int startingUpgrades = 0;
    /// Unlocked-skin flags of a new player, one per texture id.
    std::vector<int> skinsUnlocked;
    /// Upgrade points charged to unlock each skin, indexed by texture id.
    std::vector<int> skinUnlockPrices;
    /// Number of classic levels (rows of the level tables).
    int numClassicLevels = 0;
    /// Number of variants per classic level (columns of the level tables).
    int numLevelVariants = 0;
    /// Winning a variant whose next variant index is this + 1 unlocks the next classic level.
    int nextClassicLevelUnlockIndex = 0;
    /// Number of survival levels (length of the survival records).
    int numSurvivalLevels = 0;

    /// The record a new player starts with (in debug mode with its first debugLevelsUnlocked levels open).
    DataObject NewDataObject() const;

    /// Reads a configuration from JSON text. Keys that are missing keep the defaults above; a key of the
    /// wrong type, a value outside its bounds (table sizes, prices, a file name that is not one plain name), an
    /// unknown weapon name or malformed JSON throws std::runtime_error naming the problem.
    static PlayerDataConfig FromJson(std::string_view text);
    /// Reads a configuration from a JSON file; throws std::runtime_error when it cannot be read or parsed.
    static PlayerDataConfig Load(const std::filesystem::path& path);

    bool operator==(const PlayerDataConfig&) const = default;
};
