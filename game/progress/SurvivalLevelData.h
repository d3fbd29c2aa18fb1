#pragma once
#include <cstdint>

/// The player's records on one survival level.
struct SurvivalLevelData {
    /// Most enemies scrapped in one run.
    std::int32_t highestBodyCount = 0;
    /// Highest wave reached.
    std::int32_t highestWaveLevel = 0;

    bool operator==(const SurvivalLevelData&) const = default;
};
