#pragma once
#include <filesystem>

namespace engine {
class Engine;
}

namespace content {

/// Reads the data tables from the game's data folder (engine::Paths::GameDataDir()) and registers every scene
/// with the world: build index 0 the start-up scene, 1 the main menu. Throws std::runtime_error naming the
/// table when one is missing, malformed or disagrees with another.
void RegisterAll(engine::Engine& world);
/// The same, with the tables read from dataDir.
void RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir);

} // namespace content
