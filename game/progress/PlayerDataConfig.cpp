/*
 * Turns JSON text into a PlayerDataConfig and builds a new player's record from such a
 * configuration. Load reads the whole file and hands its text to FromJson, which starts from the
 * struct's defaults, overwrites the settings whose keys are present and runs Check before
 * returning. Problems found on the way are thrown as std::runtime_error with the key or path in
 * the text, so a caller never receives a half-read configuration. NewDataObject sizes the record's
 * tables from the settings; a configuration filled in by hand reaches it without passing Check.
 */
#include "game/progress/PlayerDataConfig.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/WholeFile.h"

namespace {

using nlohmann::json;

// The configuration is a few kilobytes; a file past this is not one. [bytes]
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// The noreturn attribute lets callers end a function or a switch case with Fail and need no return
// value or break after it.
[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

// Matching is exact and case-sensitive, so "blaster" throws. An integer is taken as the
// enumerator's number. The where text leads each message, so the failing array entry can be found.
WeaponName ParseWeaponName(const json& value, const std::string& where) {
    if (value.is_number_integer()) return static_cast<WeaponName>(value.get<int>());
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Blaster") return WeaponName::Blaster;
        if (name == "GrenadeLauncher") return WeaponName::GrenadeLauncher;
        if (name == "LitSabre") return WeaponName::LitSabre;
        Fail(where + ": unknown weapon name \"" + name + "\"");
    }
    Fail(where + ": a weapon name must be a string or an integer");
}

// Copies object[key] into target when the key is present; a value of the wrong type throws with the key's name.
template <typename T> void Read(const json& object, const char* key, T& target) {
    // An absent key leaves target at its default, but a key that is present with null is a value
    // of the wrong type and throws.
    const auto found = object.find(key);
    if (found == object.end()) return;
    try {
        target = found->template get<T>();
    } catch (const json::exception& e) {
        Fail(std::string("progress configuration: \"") + key + "\": " + e.what());
    }
}

// Limits far above any build's tables: the record's tables are made from these sizes at every start.
constexpr int MAX_LEVELS = 1000;
// With MAX_LEVELS this bounds each level grid of the record to 1000 × 100 = 100,000 cells.
constexpr int MAX_VARIANTS = 100;
constexpr std::size_t MAX_STEPS = 1000;
constexpr std::size_t MAX_WEAPONS = 16;
constexpr std::size_t MAX_SKINS = 256;
constexpr int MAX_POINTS = 1000000;
// A saved game's name with ".corrupt-YYYYMMDD-HHMMSS" after it stays within the services' name limit.
constexpr std::size_t MAX_NAME_BYTES = 64;

// Both ends are allowed values. The long long parameters take any int without narrowing.
void InRange(const char* key, long long value, long long lo, long long hi) {
    if (value < lo || value > hi)
        Fail(std::string("progress configuration: \"") + key + "\" is " + std::to_string(value) + ", outside [" +
             std::to_string(lo) + ", " + std::to_string(hi) + "]");
}

void MostEntries(const std::string& key, std::size_t size, std::size_t most) {
    if (size > most)
        Fail("progress configuration: \"" + key + "\" has " + std::to_string(size) + " entries, more than " +
             std::to_string(most));
}

// A name that is used as a file name in the data folder: one plain component, nothing that leaves the folder.
void PlainName(const char* key, const std::string& name) {
    // Length is counted in bytes, so a UTF-8 letter outside ASCII uses up more than one of the 64.
    const bool plain = !name.empty() && name.size() <= MAX_NAME_BYTES && name != "." && name != ".." &&
                       std::none_of(name.begin(), name.end(), [](char c) {
                           // Without the cast, bytes from 0x80 up are negative where char is
                           // signed, would compare below 0x20 and make every non-ASCII name fail.
                           return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                       });
    if (!plain)
        Fail(std::string("progress configuration: \"") + key + "\" must be a plain file name of 1 to " +
             std::to_string(MAX_NAME_BYTES) + " characters, without folders");
}

// Everything that is built from the configuration, bounded before anything is.
void Check(const PlayerDataConfig& c) {
    InRange("numClassicLevels", c.numClassicLevels, 0, MAX_LEVELS);
    InRange("numLevelVariants", c.numLevelVariants, 0, MAX_VARIANTS);
    InRange("numSurvivalLevels", c.numSurvivalLevels, 0, MAX_LEVELS);
    InRange("debugLevelsUnlocked", c.debugLevelsUnlocked, 0, MAX_LEVELS);
    InRange("nextClassicLevelUnlockIndex", c.nextClassicLevelUnlockIndex, -1, MAX_VARIANTS);
    // At least 1, because the XP cap is (xpIncreaseFactor × level) × baseXP + baseXP: with baseXP
    // 100 and factor 0.5, level 0 needs 100 and level 2 needs 200. A base of 0 would make every
    // cap 0.
    InRange("baseXP", c.baseXP, 1, MAX_POINTS);
    // The negated form also refuses NaN, for which both comparisons are false; testing for "below
    // 0 or above 1000" would let it through.
    if (!(c.xpIncreaseFactor >= 0.0f && c.xpIncreaseFactor <= 1000.0f))
        Fail("progress configuration: \"xpIncreaseFactor\" must be a number in [0, 1000]");
    InRange("weaponUpgradePrice", c.weaponUpgradePrice, 0, MAX_POINTS);
    InRange("healthUpgradePrice", c.healthUpgradePrice, 0, MAX_POINTS);
    InRange("startingUpgrades", c.startingUpgrades, 0, MAX_POINTS);
    MostEntries("weaponData", c.weaponData.size(), MAX_WEAPONS);
    for (std::size_t i = 0; i < c.weaponData.size(); ++i) {
        MostEntries("weaponData[" + std::to_string(i) + "].fireRateValues", c.weaponData[i].fireRateValues.size(),
                    MAX_STEPS);
        MostEntries("weaponData[" + std::to_string(i) + "].damageValues", c.weaponData[i].damageValues.size(),
                    MAX_STEPS);
    }
    MostEntries("healthUpgradeValues", c.healthUpgradeValues.size(), MAX_STEPS);
    MostEntries("demoLevels", c.demoLevels.size(), static_cast<std::size_t>(MAX_LEVELS));
    MostEntries("skinsUnlocked", c.skinsUnlocked.size(), MAX_SKINS);
    MostEntries("skinUnlockPrices", c.skinUnlockPrices.size(), MAX_SKINS);
    PlainName("localSaveFileName", c.localSaveFileName);
    PlainName("googleSaveFileName", c.googleSaveFileName);
}

} // namespace

DataObject PlayerDataConfig::NewDataObject() const {
    DataObject record;
    record.saveVersion = currSaveVersion;
    record.saveAge = 0;
    record.leftWeaponName = WeaponName::Blaster;
    record.rightWeaponName = WeaponName::Blaster;
    // One default entry per configured weapon, so the same weaponIndex addresses the tuning and
    // the player's steps.
    record.weaponUpgradeData = std::vector<WeaponUpgradeData>(weaponData.size());
    record.upgradesAvailable = startingUpgrades;

    Int32Grid levels(numClassicLevels, numLevelVariants, 0);
    // The first level opens with its first two played variants.
    if (levels.Contains(0, 0)) levels.at(0, 0) = 1;
    // Column 1 stays locked. The Contains test matters for small configurations: with
    // numLevelVariants 2 the columns are 0 and 1, and this cell does not exist.
    if (levels.Contains(0, 2)) levels.at(0, 2) = 1;
    Int32Grid winTypes(numClassicLevels, numLevelVariants, 3);
    if (winTypes.Contains(0, 0)) winTypes.at(0, 0) = 0;

    if (debugMode) {
        // The clamp keeps the loop inside the grid: 50 requested levels with 10 rows open 10. Each
        // opened row gets all its variants, including column 1.
        const int rows = std::clamp(debugLevelsUnlocked, 0, levels.rows());
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < levels.columns(); ++column) levels.at(row, column) = 1;
        }
    }
    record.levelsUnlocked = std::move(levels);
    record.skinsUnlocked = std::vector<std::int32_t>(skinsUnlocked.begin(), skinsUnlocked.end());
    record.levelWinTypes = std::move(winTypes);
    // A negative count must become 0 before the cast, since as size_t it would turn into an
    // enormous length.
    record.survivalLevelData = std::vector<SurvivalLevelData>(static_cast<std::size_t>(std::max(numSurvivalLevels, 0)));
    record.totalScrapCount = 0;
    return record;
}

PlayerDataConfig PlayerDataConfig::FromJson(std::string_view text) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        Fail(std::string("progress configuration: ") + e.what());
    }
    // Needed because find on an array or a number finds nothing, so such a file would otherwise
    // pass silently as all defaults.
    if (!root.is_object()) Fail("progress configuration: the top level must be an object");

    PlayerDataConfig config;
    Read(root, "debugMode", config.debugMode);
    Read(root, "debugLevelsUnlocked", config.debugLevelsUnlocked);
    Read(root, "currSaveVersion", config.currSaveVersion);
    Read(root, "googleSaveFileName", config.googleSaveFileName);
    Read(root, "localSaveFileName", config.localSaveFileName);
    Read(root, "libraryName", config.libraryName);
    Read(root, "weaponUpgradePrice", config.weaponUpgradePrice);
    Read(root, "healthUpgradeValues", config.healthUpgradeValues);
    Read(root, "healthUpgradePrice", config.healthUpgradePrice);
    Read(root, "baseXP", config.baseXP);
    Read(root, "xpIncreaseFactor", config.xpIncreaseFactor);
    Read(root, "demoLevels", config.demoLevels);
    Read(root, "startingUpgrades", config.startingUpgrades);
    Read(root, "skinsUnlocked", config.skinsUnlocked);
    Read(root, "skinUnlockPrices", config.skinUnlockPrices);
    Read(root, "numClassicLevels", config.numClassicLevels);
    Read(root, "numLevelVariants", config.numLevelVariants);
    Read(root, "nextClassicLevelUnlockIndex", config.nextClassicLevelUnlockIndex);
    Read(root, "numSurvivalLevels", config.numSurvivalLevels);

    // Read separately from the plain keys because each entry's name goes through ParseWeaponName.
    // Entries are appended in array order, which fixes their weaponIndex.
    if (const auto weapons = root.find("weaponData"); weapons != root.end()) {
        if (!weapons->is_array()) Fail("progress configuration: \"weaponData\" must be an array");
        for (std::size_t i = 0; i < weapons->size(); ++i) {
            const json& entry = (*weapons)[i];
            const std::string where = "progress configuration: \"weaponData\"[" + std::to_string(i) + "]";
            if (!entry.is_object()) Fail(where + " must be an object");
            WeaponData weapon;
            // An entry without a name keeps the default of WeaponData.
            if (const auto name = entry.find("weaponName"); name != entry.end()) {
                weapon.weaponName = ParseWeaponName(*name, where);
            }
            Read(entry, "fireRateValues", weapon.fireRateValues);
            Read(entry, "damageValues", weapon.damageValues);
            config.weaponData.push_back(std::move(weapon));
        }
    }
    // Runs last so that defaults left in place are bounded as well as the values read.
    Check(config);
    return config;
}

PlayerDataConfig PlayerDataConfig::Load(const std::filesystem::path& path) {
    engine::WholeFile::Result file = engine::WholeFile::Read(path, MAX_FILE_BYTES);
    switch (file.status) {
    // FromJson only views the bytes, and file outlives the call.
    case engine::WholeFile::Status::Read: return FromJson(file.bytes);
    case engine::WholeFile::Status::TooLarge: Fail("progress configuration " + file.message);
    case engine::WholeFile::Status::CannotRead: Fail("Cannot read progress configuration " + path.string());
    default: Fail("Cannot open progress configuration " + path.string());
    }
}
