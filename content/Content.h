#pragma once
#include <filesystem>
#include <memory>

namespace engine {
class Engine;
}

namespace content {

/// What the registered scene builders read: the tables, the interface's theme and layouts, the levels. Whoever
/// registers the scenes again while a scene built from the old data still runs keeps the old hold until that
/// scene is gone.
using ContentHold = std::shared_ptr<const void>;

/// Reads the data tables from the game's data folder (engine::Paths::GameDataDir()) and registers every scene
/// with the world: build index 0 the start-up scene, 1 the main menu. Throws std::runtime_error naming the
/// table (or the layout and its element) when one is missing, malformed or disagrees with another; nothing is
/// registered then.
ContentHold RegisterAll(engine::Engine& world);
/// The same, with the tables read from dataDir.
ContentHold RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir);

class LevelContent;
/// The level content a hold from RegisterAll keeps (the robot, the enemies, the levels, with their own assets).
const LevelContent& LevelsOf(const ContentHold& hold);

} // namespace content
