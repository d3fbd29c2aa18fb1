#pragma once

namespace engine {
class Engine;
}

namespace content {

class LevelContent;

/// Builds one level scene: the arena of its layout (floor tagged "Ground", walls and obstacles tagged "Wall",
/// each also a navigation source, so the level's navigation mesh is built from this geometry when the scene is
/// created), the light, the robot with its camera and controls, the robot's alert and attack ranges, and the
/// LevelManagerSpawner that makes the current mode's essentials. With the "bot" launch option it adds the
/// autoplay bot.
class LevelScene {
public:
    /// Builds level levelIndex of content into world (inside a scene build).
    static void Build(engine::Engine& world, const LevelContent& content, int levelIndex);
};

} // namespace content
