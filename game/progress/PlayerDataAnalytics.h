#pragma once
#include <string>

#include "engine/core/StaticReset.h"

/// The analytics events the progress model sends. The analytics manager implements it and registers itself as
/// `current`; tests may hand PlayerData::SetAnalytics a double. Without one no events are sent. Nothing in the
/// model depends on the results.
class PlayerDataAnalytics {
  public:
    virtual ~PlayerDataAnalytics() = default;

    /// The player earned value upgrade points (one per XP level gained).
    virtual void EarnedVirtualCurrency(int value) = 0;
    /// The player reached XP level level.
    virtual void LevelUp(int level) = 0;
    /// The player spent value upgrade points on itemName ("Fire_Rate_Upgrade_0", "Skin_3", ...).
    virtual void SpentVirtualCurrency(const std::string& itemName, int value) = 0;
    /// The player equipped the skin with this texture id.
    virtual void SkinEquipped(int textureId) = 0;

    /// The analytics of the run (null until the analytics manager has initialised). Reset with the statics.
    static PlayerDataAnalytics* current;

  private:
    static engine::StaticReset staticReset;
};
