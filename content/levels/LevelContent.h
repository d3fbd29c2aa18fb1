#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "content/levels/LevelLayout.h"
#include "engine/core/Template.h"

namespace engine {
class AssetStore;
class Material;
class Mesh;
} // namespace engine

namespace content {

struct GameTables;
class RobotContent;
struct UiContent;

/// Everything the level scenes are built from, made once when the scenes are registered and shared by every
/// load: the tables, each level's layout, the robot, the enemy templates, every classic variant's enemy combo
/// and every survival layout as templates, the two modes' level essentials, and the arenas' materials.
class LevelContent {
public:
    /// Reads data/enemies.json, data/robot.json, data/weapons.json and data/levels/level_<i>.json for every
    /// level of the scene table and builds; throws std::runtime_error naming the file and entry at the first
    /// problem (also a survival level without a layout, or a refill interval below 1). The levels' interface
    /// (the level HUD, the robot's controls, the tutorial's panels) is built from ui, or from data/ui of dataDir
    /// when it is null.
    static std::shared_ptr<LevelContent> Load(engine::AssetStore& assets, std::shared_ptr<const GameTables> tables,
                                              const std::filesystem::path& dataDir,
                                              std::shared_ptr<const UiContent> ui = nullptr);
    /// Builds from what is already read; layouts[i] belongs to level index i.
    LevelContent(engine::AssetStore& assets, std::shared_ptr<const GameTables> tables, std::vector<LevelLayout> layouts,
                 const EnemyTuning& enemyTuning, std::unique_ptr<RobotContent> robot,
                 const std::filesystem::path& modelDir);
    ~LevelContent();
    LevelContent(const LevelContent&) = delete;
    LevelContent& operator=(const LevelContent&) = delete;

    const GameTables& tables() const { return *tables_; }
    int levelCount() const { return static_cast<int>(layouts_.size()); }
    const LevelLayout& layout(int levelIndex) const { return layouts_.at(static_cast<std::size_t>(levelIndex)); }
    const EnemyTemplates& enemies() const { return *enemies_; }
    const RobotContent& robot() const { return *robot_; }
    /// The interface's theme and layouts the levels' interface is built from.
    const UiContent& ui() const { return *ui_; }
    /// The enemy combo of a classic variant, or null when the level does not lay it out.
    const engine::Template* combo(int levelIndex, int variantIndex) const;
    /// The survival layout of a level, or null when it has no survival mode.
    const engine::Template* survivalLayout(int levelIndex) const;
    /// The level essentials of the classic and the survival mode.
    const engine::Template& classicEssentials() const { return classicEssentials_; }
    const engine::Template& survivalEssentials() const { return survivalEssentials_; }
    /// The floor, wall and obstacle materials of a level.
    engine::Material* floorMaterial(int levelIndex) const { return floors_.at(static_cast<std::size_t>(levelIndex)); }
    engine::Material* wallMaterial(int levelIndex) const { return walls_.at(static_cast<std::size_t>(levelIndex)); }
    /// A wall drawn see-through, for the walls between the camera and the robot.
    engine::Material* seeThroughWallMaterial(int levelIndex) const {
        return seeThroughWalls_.at(static_cast<std::size_t>(levelIndex));
    }
    engine::Material* obstacleMaterial(int levelIndex) const {
        return obstacles_.at(static_cast<std::size_t>(levelIndex));
    }
    /// The tiled surface laid over a level's floor (its arena's size) and its material: the floor's colour
    /// through a pattern of worn metal plates.
    engine::Mesh& floorTilesMesh(int levelIndex) const { return *floorTiles_.at(static_cast<std::size_t>(levelIndex)); }
    engine::Material* floorTilesMaterial(int levelIndex) const {
        return floorTileMaterials_.at(static_cast<std::size_t>(levelIndex));
    }
    /// The props' meshes the arenas' blocks are drawn with, each of size 1 (data/models floor, wall and crate),
    /// stretched to each block.
    engine::Mesh& floorMesh() const { return *floorMesh_; }
    engine::Mesh& wallMesh() const { return *wallMesh_; }
    engine::Mesh& obstacleMesh() const { return *obstacleMesh_; }
    /// The refill interval and wave time a survival level plays with (its layout's or the tables').
    int refillHealthWave(int levelIndex) const;
    int maxWaveTime(int levelIndex) const;

private:
    void BuildCombos();
    void BuildSurvivalLayouts();
    void BuildEssentials();

    std::shared_ptr<const GameTables> tables_;
    std::shared_ptr<const UiContent> ui_;
    std::vector<LevelLayout> layouts_;
    std::unique_ptr<RobotContent> robot_;
    std::unique_ptr<EnemyTemplates> enemies_;
    /// combos_[level][variant]; empty templates (no build) for variants not laid out.
    std::vector<std::vector<engine::Template>> combos_;
    std::vector<engine::Template> survival_;
    engine::Template classicEssentials_;
    engine::Template survivalEssentials_;
    std::vector<engine::Material*> floors_, walls_, seeThroughWalls_, obstacles_, floorTileMaterials_;
    std::vector<engine::Mesh*> floorTiles_;
    engine::Mesh* floorMesh_ = nullptr;
    engine::Mesh* wallMesh_ = nullptr;
    engine::Mesh* obstacleMesh_ = nullptr;
};

} // namespace content
