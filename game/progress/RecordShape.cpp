#include "game/progress/RecordShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "game/levels/LevelWinType.h"

namespace {

// Clamps value into [low, high]; true when it changed.
bool Bound(std::int32_t& value, std::int32_t low, std::int32_t high) {
    const std::int32_t bounded = std::clamp(value, low, std::max(low, high));
    if (bounded == value) return false;
    value = bounded;
    return true;
}

// The last step of a table of `steps` entries (0 for an empty table).
std::int32_t LastStep(std::size_t steps) {
    return steps == 0 ? 0 : static_cast<std::int32_t>(std::min<std::size_t>(steps - 1, INT32_MAX));
}

// A table at least as long as the configured one: stored entries first, then the new player's.
template <typename T> bool FitList(std::optional<std::vector<T>>& table, const std::vector<T>& defaults) {
    if (!table) {
        table = defaults;
        return true;
    }
    if (table->size() >= defaults.size()) return false;
    table->insert(table->end(), defaults.begin() + static_cast<std::ptrdiff_t>(table->size()), defaults.end());
    return true;
}

// A grid with at least the configured rows and columns. Stored entries keep their [row, column]; cells the
// configuration has take the new player's values, any others outside take fill.
bool FitGrid(std::optional<Int32Grid>& grid, const Int32Grid& defaults, std::int32_t fill) {
    if (!grid) {
        grid = defaults;
        return true;
    }
    if (grid->rows() >= defaults.rows() && grid->columns() >= defaults.columns()) return false;
    std::int32_t rows = std::max(grid->rows(), defaults.rows());
    std::int32_t columns = std::max(grid->columns(), defaults.columns());
    // Stored extras are kept only while the widened table stays of a size the reader would accept itself.
    if (static_cast<std::int64_t>(rows) * columns > RecordShape::MAX_GRID_ENTRIES) {
        rows = defaults.rows();
        columns = defaults.columns();
    }
    Int32Grid fitted(rows, columns, fill);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            if (grid->Contains(row, column))
                fitted.at(row, column) = grid->at(row, column);
            else if (defaults.Contains(row, column))
                fitted.at(row, column) = defaults.at(row, column);
        }
    }
    grid = std::move(fitted);
    return true;
}

bool Configured(WeaponName name, const PlayerDataConfig& config) {
    return std::any_of(config.weaponData.begin(), config.weaponData.end(),
                       [name](const WeaponData& weapon) { return weapon.weaponName == name; });
}

} // namespace

std::int32_t RecordShape::MaxXPLevel(const PlayerDataConfig& config) {
    // cap = baseXP + xpIncreaseFactor × level × baseXP; keep it below half the int32 range so that the XP of one
    // award added to a full bar cannot pass it either.
    const double perLevel = std::abs(static_cast<double>(config.xpIncreaseFactor) * config.baseXP);
    if (!(perLevel > 0.0) || !std::isfinite(perLevel)) return MAX_XP_LEVEL;
    const double room = static_cast<double>(std::numeric_limits<std::int32_t>::max() / 2) - std::abs(config.baseXP);
    if (room <= 0.0) return 0;
    return static_cast<std::int32_t>(std::min<double>(MAX_XP_LEVEL, std::floor(room / perLevel)));
}

std::vector<std::string> RecordShape::Conform(DataObject& record, const PlayerDataConfig& config) {
    PlayerDataConfig plain = config;
    plain.debugMode = false;
    const DataObject fresh = plain.NewDataObject();
    std::vector<std::string> changed;
    auto note = [&changed](bool didChange, const char* member) {
        if (didChange && (changed.empty() || changed.back() != member)) changed.emplace_back(member);
    };

    if (!Configured(record.leftWeaponName, config) && !config.weaponData.empty()) {
        record.leftWeaponName = config.weaponData.front().weaponName;
        note(true, "leftWeaponName");
    }
    if (!Configured(record.rightWeaponName, config) && !config.weaponData.empty()) {
        record.rightWeaponName = config.weaponData.front().weaponName;
        note(true, "rightWeaponName");
    }

    note(FitList(record.weaponUpgradeData, *fresh.weaponUpgradeData), "weaponUpgradeData");
    for (std::size_t i = 0; i < config.weaponData.size(); ++i) {
        WeaponUpgradeData& upgrade = (*record.weaponUpgradeData)[i];
        note(Bound(upgrade.fireRateIndex, 0, LastStep(config.weaponData[i].fireRateValues.size())),
             "weaponUpgradeData");
        note(Bound(upgrade.damageIndex, 0, LastStep(config.weaponData[i].damageValues.size())), "weaponUpgradeData");
    }

    note(Bound(record.healthUpgradeIndex, 0, LastStep(config.healthUpgradeValues.size())), "healthUpgradeIndex");
    note(Bound(record.playerTextureIndex, 0, LastStep(config.skinsUnlocked.size())), "playerTextureIndex");
    note(Bound(record.playerXP, 0, std::numeric_limits<std::int32_t>::max()), "playerXP");
    note(Bound(record.currXPLevel, 0, MaxXPLevel(config)), "currXPLevel");
    note(Bound(record.upgradesAvailable, 0, std::numeric_limits<std::int32_t>::max()), "upgradesAvailable");

    note(FitGrid(record.levelsUnlocked, *fresh.levelsUnlocked, 0), "levelsUnlocked");
    note(FitList(record.skinsUnlocked, *fresh.skinsUnlocked), "skinsUnlocked");
    note(FitGrid(record.levelWinTypes, *fresh.levelWinTypes, static_cast<std::int32_t>(LevelWinType::NoWin)),
         "levelWinTypes");
    for (std::int32_t row = 0; row < config.numClassicLevels; ++row) {
        for (std::int32_t column = 0; column < config.numLevelVariants; ++column) {
            note(Bound(record.levelWinTypes->at(row, column), static_cast<std::int32_t>(LevelWinType::Gold),
                       static_cast<std::int32_t>(LevelWinType::NoWin)),
                 "levelWinTypes");
        }
    }

    note(FitList(record.survivalLevelData, *fresh.survivalLevelData), "survivalLevelData");
    for (std::size_t i = 0; i < fresh.survivalLevelData->size(); ++i) {
        SurvivalLevelData& survival = (*record.survivalLevelData)[i];
        note(Bound(survival.highestBodyCount, 0, std::numeric_limits<std::int32_t>::max()), "survivalLevelData");
        note(Bound(survival.highestWaveLevel, 0, std::numeric_limits<std::int32_t>::max()), "survivalLevelData");
    }
    note(Bound(record.totalScrapCount, 0, std::numeric_limits<std::int32_t>::max()), "totalScrapCount");
    return changed;
}
