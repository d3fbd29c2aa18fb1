/*
 * Assembles the main-menu scene: the menu first, because the launch-level option is attached to
 * its canvas's object, then the music, and the pilot only when it is wanted.
 */
#include "content/MainMenuScene.h"

#include "content/GameTables.h"
#include "content/LaunchLevelOption.h"
#include "content/menu/MainMenu.h"
#include "content/menu/MenuPilot.h"
#include "content/sound/MenuMusic.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace content {

void MainMenuScene::Build(engine::Engine& world, const GameTables& tables, const UiContent& ui,
                          const RobotContent* robot, std::vector<std::string> levelNames) {
    MainMenu menu = MainMenu::Build(world, tables, ui, robot, std::move(levelNames));
    menu.canvas->gameObject().AddComponent<LaunchLevelOption>();
    MenuMusic::Add(world, tables.audio);
    if (MenuPilot::Wanted()) MenuPilot::StartOnce(world);
}

} // namespace content
