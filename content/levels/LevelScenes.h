#pragma once
#include <filesystem>
#include <memory>

namespace engine {
class Engine;
}

namespace content {

struct GameTables;
class LevelContent;
struct UiContent;

/// Registers the level scenes with the world under the build indices of the scene table (GameManager's
/// levelData): each index builds the level whose classic or survival scene it is; one scene serves both modes.
class LevelScenes {
public:
    /// Reads the level content from dataDir (see LevelContent::Load) and registers the scenes; the content lives
    /// as long as the world's scene registry (and the pointer returned, for the menus: the robot, the level
    /// names), and its models, meshes, materials and textures with it, in a store of its own: reading the data
    /// again makes new ones, and the old ones are freed with the old content. Throws std::runtime_error naming the
    /// file and entry at the first problem in the data.
    static std::shared_ptr<const LevelContent> Register(engine::Engine& world, std::shared_ptr<const GameTables> tables,
                         const std::filesystem::path& dataDir, std::shared_ptr<const UiContent> ui);
};

} // namespace content
