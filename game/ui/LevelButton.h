#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Main_Menu {

/// One variant button of a Classic level page: shows the variant's best medal or a locked overlay, and
/// launches the variant. Progress is read once, on the first frame.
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

    /// Binds the button, then shows the medal or the lock (a locked variant's button stops being interactable).
    void OnFirstFrame() override;
};

} // namespace Main_Menu
