/*
 * Runs one configured action from up to three triggers: the back key, the app going to the
 * background, or a button click. All of them end in DoAction, which relies on what OnFirstFrame
 * looked up.
 */
#include "game/ui/UINavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/levels/LevelManagerBase.h"

void UINavigation::OnFirstFrame() {
    const NavigationAction& a = navigationAction;
    if (a.pauseGame || a.loadMainMenu) {
        engine::GameObject* holder = engine().FindWithTag(LevelManagerBase::TAG);
        // A missing tagged object and a missing component both leave levelManager null; DoAction
        // then skips the load.
        levelManager = holder ? holder->GetComponent<LevelManagerBase>() : nullptr;
        if (!levelManager) engine::LogError("Can't access Level Manager");
    }
    if (a.isButton) {
        button = GetComponent<engine::Button>();
        if (button) button->onClick.AddListener<&UINavigation::DoAction>(this);
    }
    if (a.swapObjects && (!a.activateGameObject || !a.deactivateGameObject))
        engine::LogError("Navigation gameobjects not set");
}

void UINavigation::OnEnable() { enabledFrame = engine::Time::frameCount(); }

void UINavigation::OnFrameStep() {
    if (navigationAction.navigationType != NavigationType::BackButtonPressed) return;
    // An instance enabled in frame 100 ignores a press seen in frame 100 and reacts from frame 101
    // on.
    if (!engine::Input::GetBackKeyDown() || enabledFrame == engine::Time::frameCount()) return;
    DoAction();
}

void UINavigation::OnAppPause(bool paused) {
    // Only the move to the background counts; coming back triggers nothing.
    if (paused && navigationAction.navigationType == NavigationType::HomeButtonPressed) DoAction();
}

void UINavigation::DoAction() {
    const NavigationAction& a = navigationAction;
    // At most one of the three runs, with pause before main menu before quit if several are set.
    if (a.pauseGame) {
        engine::Log("Pausing Game");
        engine::Time::SetTimeScale(0.0f);
        engine::Time::SetNeverSleep(false);
    } else if (a.loadMainMenu) {
        engine::Log("Loading main menu");
        if (levelManager) levelManager->LoadMainMenu();
    } else if (a.quitGame) {
        engine::Log("Quitting");
        engine::Application::Quit();
    }
    // Outside the chain above, so a swap can accompany an action or be the only effect.
    if (a.swapObjects) {
        if (a.deactivateGameObject) a.deactivateGameObject->SetActive(false);
        if (a.activateGameObject) a.activateGameObject->SetActive(true);
    }
}
