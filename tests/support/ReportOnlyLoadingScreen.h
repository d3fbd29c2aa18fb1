#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "game/shell/LoadingScreen.h"

namespace voltrun {

/// A tagged loading screen on its own object that only takes reports: it never raises onInitialize, the test
/// raises it once its managers are made.
inline LoadingScreen& AddReportOnlyLoadingScreen(engine::Engine& world) {
    engine::GameObject& screenObject = world.CreateObject("Loading Screen");
    screenObject.SetTag(std::string(LoadingScreen::TAG));
    LoadingScreen& screen = screenObject.AddComponent<LoadingScreen>();
    screen.SetEnabled(false);
    return screen;
}

} // namespace voltrun
