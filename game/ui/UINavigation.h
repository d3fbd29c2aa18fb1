#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine
class LevelManagerBase;

/// Gives the device's back key and home key (the app sent to the background) their meaning on one interface
/// object: pause the game, leave the level for the main menu, or quit, optionally together with swapping two
/// panels; optionally a tap on the button of the same object does the same.
///
/// Several instances react to the same press, each doing its own action, so a scene gives the back key to one
/// active instance per screen. An instance that was switched on during the frame of a press ignores that
/// press: the key that opened a panel does not also close it.
class UINavigation : public engine::Component {
  public:
    /// The device event that triggers the action.
    enum class NavigationType : int { BackButtonPressed = 0, HomeButtonPressed = 1 };

    /// What to do and what triggers it (scene data).
    struct NavigationAction {
        /// Which device event triggers the action.
        NavigationType navigationType = NavigationType::BackButtonPressed;
        /// A tap on the button of the same object also triggers it.
        bool isButton = false;
        /// Action: pause the game.
        bool pauseGame = false;
        /// Action: leave the level for the main menu.
        bool loadMainMenu = false;
        /// Action: quit the app.
        bool quitGame = false;
        /// Also hide deactivateGameObject and show activateGameObject.
        bool swapObjects = false;
        /// Shown when swapping (not owned).
        engine::GameObject* activateGameObject = nullptr;
        /// Hidden when swapping (not owned).
        engine::GameObject* deactivateGameObject = nullptr;
    };

    /// The action and its trigger.
    NavigationAction navigationAction;
    /// The level manager (of the object tagged "Level Manager"), found on the first frame when needed.
    LevelManagerBase* levelManager = nullptr;
    /// The button on the same object when isButton.
    engine::Button* button = nullptr;

    /// Finds what the action needs, binds the button and reports missing pieces.
    void OnFirstFrame() override;
    /// Remembers the frame the instance came on.
    void OnEnable() override;
    /// The back key.
    void OnFrameStep() override;
    /// The home key: the app being sent to the background.
    void OnAppPause(bool paused) override;

  private:
    void DoAction();

    long long enabledFrame = -1;
};
