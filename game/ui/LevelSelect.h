#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Main_Menu {

/// One page of the Classic level selection: shows the locked overlay while its level is locked, and keeps it
/// up to date whenever the player's progress changes.
class LevelSelect : public engine::Component {
  public:
    /// The Classic level this page shows.
    int levelIndex = 0;
    /// The locked overlay (not owned).
    engine::GameObject* lockedPanel = nullptr;

    /// Shows the overlay exactly while the level is locked.
    void UpdateUI();

    /// Redraws, then follows PlayerData::onDataChanged.
    void OnFirstFrame() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;
};

} // namespace Main_Menu
