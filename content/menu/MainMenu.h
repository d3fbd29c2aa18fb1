#pragma once
#include <string>
#include <vector>

#include "content/menu/ClassicScreen.h"
#include "content/menu/ControlsScreen.h"
#include "content/menu/CustomiseScreen.h"
#include "content/menu/HomeScreen.h"
#include "content/menu/MenuStage.h"
#include "content/menu/RatingPrompt.h"
#include "content/menu/SettingsScreen.h"
#include "content/menu/SurvivalScreen.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Canvas;
class Engine;
} // namespace engine

namespace content {

struct GameTables;
class RobotContent;
struct UiContent;

/// The whole main menu: the 3D stage with the menu robot and, on one reference-resolution canvas, the home
/// screen, the Classic and Survival selections, the customisation and settings screens and the rating prompt.
/// Every screen is reached from the home screen's buttons and left by its back button, the back key (Escape,
/// gamepad B) or, on the home screen, the quit prompt; keys and the gamepad move through each screen.
struct MainMenu {
    engine::Canvas* canvas = nullptr;
    MenuStage stage;
    HomeScreen home;
    ClassicScreen classic;
    SurvivalScreen survival;
    CustomiseScreen customise;
    SettingsScreen settings;
    ControlsScreen controls;
    RatingPrompt rating;

    /// Builds the menu into the scene being built, its screens from the layouts of ui. robot may be null (no
    /// renderer): the stage stays empty. levelNames: the levels' names by index, shown on their pages.
    static MainMenu Build(engine::Engine& world, const GameTables& tables, const UiContent& ui,
                          const RobotContent* robot, std::vector<std::string> levelNames = {});
    /// The elements of the layouts that the menu's screens bind to, checked when the game starts.
    static std::vector<UiBinding> Bindings();
};

} // namespace content
