#pragma once
#include <filesystem>
#include <memory>

#include "content/LevelTables.h"
#include "engine/core/Template.h"

namespace engine {
class AssetStore;
class Engine;
class Material;
class Mesh;
} // namespace engine

namespace content {

class RobotContent;
struct SkinTable;
class TutorialContent;

/// A small level scene that plays the tutorial on its own, without the enemies' content (for tests and tools; the
/// game's level 0 places the same tutorial as its variant 0): a walled arena, the robot, and
/// a LevelManagerSpawner whose classic essentials hold the ClassicLevelManager (tagged "Level Manager") with its
/// count-down, timer and result panels. Variant 0 of level 0 places the tutorial; the other variants have no
/// layout here, and the tutorial's next-level button reaches them through the game manager's scene table.
///
/// One object serves every load of the scene: it owns the robot's and the tutorial's content and assets.
class TutorialScene {
  public:
    /// Half the arena's width and depth inside its walls. [units]
    static constexpr float ARENA_HALF_SIZE = 12.0f;
    /// Where the robot starts (the centre of its ball).
    static constexpr engine::Vec3 START_POSITION{0.0f, 0.5f, 0.0f};

    /// Reads data/robot.json, data/weapons.json and data/tutorial.json from dataDir and builds the content;
    /// levels gives the level manager's and the classic mode's tuning. Throws std::runtime_error naming the
    /// table when one cannot be read.
    TutorialScene(const LevelTables& levels, const SkinTable& skins, const std::filesystem::path& dataDir);
    ~TutorialScene();
    TutorialScene(const TutorialScene&) = delete;
    TutorialScene& operator=(const TutorialScene&) = delete;

    /// Creates the scene's objects in the world (called inside a scene build).
    void Build(engine::Engine& world) const;

    /// The classic essentials the scene's spawner makes: the level manager with its interface.
    const engine::Template& classicEssentials() const { return essentials_; }
    /// The tutorial placed as variant 0 of level 0.
    const TutorialContent& tutorial() const { return *tutorial_; }
    /// The robot's content.
    const RobotContent& robot() const { return *robot_; }

  private:
    void BuildEssentials(engine::GameObject& root) const;
    void Block(engine::Engine& world, const char* name, const char* tag, engine::Material* material,
               const engine::Vec3& centre, const engine::Vec3& size) const;

    LevelTables levels_;
    std::unique_ptr<engine::AssetStore> assets_;
    std::unique_ptr<RobotContent> robot_;
    std::unique_ptr<TutorialContent> tutorial_;
    engine::Mesh* cube_ = nullptr;
    engine::Material* floor_ = nullptr;
    engine::Material* wall_ = nullptr;
    engine::Template essentials_;
};

} // namespace content
