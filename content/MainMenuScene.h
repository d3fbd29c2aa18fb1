#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameTables;

/// Build index 1: the main menu. For now a title screen whose buttons start classic level 0 (variant 0) and
/// survival level 0 through the game manager, and quit.
class MainMenuScene {
  public:
    /// Build index of the main-menu scene.
    static constexpr int BUILD_INDEX = 1;

    /// Creates the scene's objects in the world (called by the scene registry inside a scene build).
    static void Build(engine::Engine& world, const GameTables& tables);
};

} // namespace content
