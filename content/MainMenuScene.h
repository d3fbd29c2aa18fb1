#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

struct GameTables;
class RobotContent;
struct UiContent;

/// Build index 1: the main menu (see MainMenu): the menu robot on its stage, the home screen, the level
/// selections, customisation, settings, the social blocks and the rating prompt.
class MainMenuScene {
  public:
    /// Build index of the main-menu scene.
    static constexpr int BUILD_INDEX = 1;

    /// Creates the scene's objects in the world (called by the scene registry inside a scene build), its screens
    /// from the layouts of ui. robot may be null in a world without a renderer; levelNames are the classic
    /// levels' names, by index.
    static void Build(engine::Engine& world, const GameTables& tables, const UiContent& ui,
                      const RobotContent* robot = nullptr, std::vector<std::string> levelNames = {});
};

} // namespace content
