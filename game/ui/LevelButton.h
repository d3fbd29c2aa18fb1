#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Main_Menu {

/// One variant button of a Classic level page: shows the variant's best medal or a locked overlay, and
/// launches the variant. It follows the progress model while the menu is open (a won level, a newer cloud copy
/// adopted at a sign-in).
class LevelButton : public engine::Component {
  public:
    /// The level.
    int levelIndex = 0;
    /// The variant of that level.
    int levelVariantIndex = 0;
    /// Shown when the variant's best result is Bronze (not owned).
    engine::GameObject* bronzeStarPanel = nullptr;
    /// Shown when it is Silver (not owned).
    engine::GameObject* silverStarPanel = nullptr;
    /// Shown when it is Gold (not owned).
    engine::GameObject* goldStarPanel = nullptr;
    /// Shown when the variant is locked (not owned).
    engine::GameObject* lockedPanel = nullptr;
    /// The button on the same object; fetched on the first frame.
    engine::Button* button = nullptr;

    /// Loads the variant as a Classic level.
    void TryLaunchLevel();

    /// Shows the variant's medal or its lock as the progress model has them now (a locked variant's button is not
    /// interactable).
    void UpdateUI();

    /// Binds the button, shows the progress and follows its changes.
    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace Main_Menu
