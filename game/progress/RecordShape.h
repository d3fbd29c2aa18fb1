#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/DataObject.h"
#include "game/progress/PlayerDataConfig.h"

/// Brings a stored record to the shape of this build's tables before it becomes the live record.
///
/// A record may come from an older or newer build, another program or a damaged cloud copy: its tables may be
/// absent, empty, shorter or longer than the configuration, and its numbers may lie outside what play can use.
/// Conform keeps every stored value that fits, gives missing entries a new player's defaults, keeps extra
/// entries (play never reads them), and bounds the values play reads. A record that already fits is left
/// untouched, so it is stored again byte for byte.
class RecordShape {
  public:
    /// Highest XP level a record may hold; far beyond any real play, low enough that the XP cap and the
    /// menus' "level + 1" stay inside an int32.
    static constexpr std::int32_t MAX_XP_LEVEL = 1000000;
    /// Most entries a level table may hold after stored extras are kept (the reader's own array limit).
    static constexpr std::int64_t MAX_GRID_ENTRIES = 1 << 22;

    /// Fits record to config and returns the names of the members it had to change (empty when it fitted).
    static std::vector<std::string> Conform(DataObject& record, const PlayerDataConfig& config);
    /// Highest XP level whose XP cap fits an int32 with this configuration, at most MAX_XP_LEVEL.
    static std::int32_t MaxXPLevel(const PlayerDataConfig& config);
};
