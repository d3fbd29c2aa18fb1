#pragma once
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

namespace content {

struct GameTables;
class RobotContent;
class UiKit;

/// What every menu screen is built with.
struct MenuContext {
    engine::Engine& world;
    const GameTables& tables;
    /// The widget kit the screens are built with, over the theme and the layouts of data/ui.
    const UiKit& ui;
    /// The robot's looks and models, or null when the world has no renderer.
    const RobotContent* robot = nullptr;
    /// The menus' click (may be null).
    engine::AudioSource* click = nullptr;
    /// The levels' names by index, as the level data gives them.
    std::vector<std::string> levelNames;
};

} // namespace content
