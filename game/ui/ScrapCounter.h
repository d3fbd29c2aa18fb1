#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

/// Shows the player's scrap total; redraws on PlayerData::onDataChanged.
class ScrapCounter : public engine::Component {
  public:
    /// The total, in decimal (not owned).
    engine::Text* scrapText = nullptr;

    /// Writes the current total.
    void UpdateCount();

    /// Redraws, then follows onDataChanged.
    void OnFirstFrame() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;
};
