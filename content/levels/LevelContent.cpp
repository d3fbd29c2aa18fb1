/*
 * Turns the levels' data into shared assets and templates that a level scene is later built from.
 * Load reads and checks the data, then the constructor makes materials and a floor mesh for each
 * level and sets up the templates. A template holds a build function that runs only when the
 * template is used: those for enemy combos and survival layouts carry their own copy of the layout
 * data, while the two essentials templates keep a plain pointer back to the content, which must
 * outlive them. The per-level lists share one index, the level's place in the layouts.
 */
#include "content/levels/LevelContent.h"

#include "content/tutorial/TutorialContent.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/GameTables.h"
#include "content/hud/LevelHud.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "content/visuals/VisualKit.h"
#include "content/robot/RobotContent.h"
#include "content/models/ModelFiles.h"
#include "content/models/ModelLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "game/levels/BasicSpawner.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/levels/SurvivalSpawner.h"
#include "game/shell/GameManager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;

// World units covered by the floor texture once; it holds two by two plates.
constexpr float FLOOR_TEXTURE_SPAN = 4.0f;

// Plates of worn metal: each a little lighter or darker than the next, with a dark seam and a light bevel
// round it and a rivet in each corner, all in grey so the level's floor colour tints it. No grain: the
// plates stay clean flat shades, which reads better at a distance and costs nothing to sample.
engine::Texture& FloorPlates(engine::AssetStore& assets) {
    // The name doubles as the cache key: the constructor asks for this texture once per level, and
    // calls after the first get the same one back.
    constexpr const char* NAME = "Floor Plates";
    if (engine::Texture* found = assets.FindTexture(NAME)) return *found;
    constexpr int N = 128;
    constexpr int PLATE = N / 2;
    engine::Texture& texture = assets.CreateTexture(NAME, N, N);
    // One brightness per plate, picked by column + 2 * row. Pixel (70, 10) is in column 70 / 64 =
    // 1 and row 0, so it starts from shade[1] = 0.93.
    const float shade[4] = {1.0f, 0.93f, 0.96f, 0.9f};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Position inside the plate, 0 to 63 on both axes, so the same edge and rivet tests
            // serve all four plates.
            const int px = x % PLATE;
            const int py = y % PLATE;
            float v = shade[(x / PLATE) + 2 * (y / PLATE)];
            // The order decides the corners: a pixel that is on both a seam and a bevel counts as
            // seam. The seam lies only on the low edges, because the neighbouring plate, or the
            // repeated texture, brings the one for the high edges.
            if (px < 2 || py < 2) v *= 0.68f;                        // the seam
            else if (px < 4 || py < 4) v *= 1.12f;                   // the bevel catching the light
            else if (px > PLATE - 4 || py > PLATE - 4) v *= 0.85f;   // the far bevel in shade
            // Offset from the nearest rivet centre, which sits 8 pixels in from the plate's edges,
            // at 8 or 56 on each axis. For px = 57 this gives 57 - 56 = 1; the test below then
            // keeps a disc of radius 2.
            const int rx = px < PLATE / 2 ? px - 8 : px - (PLATE - 8);
            const int ry = py < PLATE / 2 ? py - 8 : py - (PLATE - 8);
            if (rx * rx + ry * ry <= 4) v *= 0.78f;                  // a rivet
            // The light bevel overshoots on all four plates, even the darkest (0.9 * 1.12 =
            // 1.008), so it is capped at white.
            v = std::min(v, 1.0f);
            texture.SetPixel(x, y, Vec4(v, v, v, 1.0f));
        }
    return texture;
}

// Makes an opaque material in the colour c. The reference lets the caller go on to change it, as
// the see-through walls and the floor plates do.
engine::Material& Lit(engine::AssetStore& assets, const std::string& name, const engine::Vec3& c) {
    engine::Material& m = assets.CreateMaterial(name);
    m.SetMainColor(Vec4(c.r, c.g, c.b, 1.0f));
    return m;
}

// A prop of the arenas: the mesh of its model and the colour its material gives, which tints the level's own.
struct Prop {
    engine::Mesh* mesh = nullptr;
    engine::Vec3 colour{1.0f};
};

// Takes the first draw met while walking the nodes in order; further meshes or materials in the
// file are ignored, and so is the node's own placement. A model that draws nothing throws, so a
// returned Prop comes from a real draw.
Prop LoadProp(engine::AssetStore& assets, const std::filesystem::path& file) {
    const engine::Model& model = ModelLoader::Load(assets, file);
    for (const engine::Model::Node& node : model.nodes())
        for (const engine::Model::Draw& draw : node.draws) {
            const engine::Material* m = model.materials()[static_cast<std::size_t>(draw.material)].material;
            return {draw.mesh, engine::Vec3(m->inputs().color)};
        }
    throw std::runtime_error(model.name() + ": the prop has no mesh");
}

// Sets the values both modes share, through the base class. Each essentials template calls it
// before filling in the fields of its own mode.
void ApplyTuning(const LevelTables& t, LevelManagerBase& manager) {
    manager.maxSpawnableEnemies = t.maxSpawnableEnemies;
    manager.levelMaxEnemiesIncrease = t.levelMaxEnemiesIncrease;
    manager.countdownTime = t.countdownTime;
}

// The enemies' health bars, on a canvas of their own below the level's interface and the robot's controls, in the
// theme's colours.
void AddHealthBars(engine::GameObject& root, const Theme& theme) {
    // Order 0 is below LevelHud::SORTING_ORDER (6), so panels cover the bars.
    engine::Canvas& canvas = UiKit::MakeCanvas(root.engine(), "Health Bars", 0);
    canvas.transform().SetParent(&root.transform(), false);
    VisualKit::AddHealthBarsCanvas(canvas.gameObject(), theme.Colour("enemy-bar-track"), theme.Colour("enemy-bar"));
}

} // namespace

// Bad level data throws here, before the robot, the props and the enemy templates are loaded. The
// tables are read until the content is made, which moves them away, so new checks on them belong
// above that point.
std::shared_ptr<LevelContent> LevelContent::Load(engine::AssetStore& assets, std::shared_ptr<const GameTables> tables,
                                                 const std::filesystem::path& dataDir,
                                                 std::shared_ptr<const UiContent> ui) {
    const EnemyTuning enemyTuning = EnemyTuning::FromFile(dataDir / "enemies.json");
    std::vector<LevelLayout> layouts;
    // The game table sets how many levels there are: row i is paired with layout file i, and that
    // index is the level index everywhere below.
    for (std::size_t i = 0; i < tables->game.levelData.size(); ++i) {
        LevelLayout layout = LevelLayout::FromFile(LevelLayout::FileOf(dataDir, static_cast<int>(i)));
        const GameManager::LevelData& row = tables->game.levelData[i];
        // An index below NO_SCENE_INDEX means that the level has a survival scene. Only that
        // direction is checked: a survival layout without a scene is accepted.
        if (row.survivalLevelSceneIndex < GameManager::NO_SCENE_INDEX && !layout.survival)
            throw std::runtime_error(LevelLayout::FileOf(dataDir, static_cast<int>(i)).filename().string() +
                                     ": the level has a survival scene but no \"survival\" layout");
        layouts.push_back(std::move(layout));
    }
    // These two checks cover the defaults, which apply where a level's survival layout sets no
    // value of its own.
    if (tables->levels.refillHealthWave < 1)
        throw std::runtime_error("levels.json survival: \"refillHealthWave\" must be at least 1");
    if (tables->levels.maxWaveTime < 1)
        throw std::runtime_error("levels.json survival: \"maxWaveTime\" must be at least 1");
    // Has to come before the content is made: it reads the skins from tables, which the next
    // statement moves from.
    std::unique_ptr<RobotContent> robot = RobotContent::Load(assets, dataDir, tables->skins);
    auto content = std::make_shared<LevelContent>(assets, std::move(tables), std::move(layouts), enemyTuning,
                                                  std::move(robot), ModelFiles::Folder(dataDir));
    // Without a ready interface from the caller, it is loaded from the same data folder. Setting
    // it after construction works because the essentials read it only when they are built, but it
    // must be set before the tutorial template takes it. The tutorial goes in last, so that it
    // replaces what BuildCombos put in that slot.
    content->ui_ = ui ? std::move(ui) : std::make_shared<const UiContent>(UiContent::Load(dataDir));
    // Classic level 0, variant 0 is the tutorial: its steps stand where that variant's enemies would.
    if (!content->combos_.empty() && !content->combos_[0].empty())
        content->combos_[0][0] = TutorialContent::LoadTemplate(assets, dataDir, content->ui_);
    return content;
}

// Builds assets first and templates last. The order of the layouts is kept in each per-level list,
// so a new list must also get exactly one entry per pass of the loop.
LevelContent::LevelContent(engine::AssetStore& assets, std::shared_ptr<const GameTables> tables,
                           std::vector<LevelLayout> layouts, const EnemyTuning& enemyTuning,
                           std::unique_ptr<RobotContent> robot, const std::filesystem::path& modelDir)
    : tables_(std::move(tables)), layouts_(std::move(layouts)), robot_(std::move(robot)) {
    const Prop floor = LoadProp(assets, modelDir / ModelFiles::FLOOR);
    const Prop wall = LoadProp(assets, modelDir / ModelFiles::WALL);
    const Prop crate = LoadProp(assets, modelDir / ModelFiles::CRATE);
    const Prop plates = LoadProp(assets, modelDir / ModelFiles::FLOOR_PLATES);
    floorMesh_ = floor.mesh;
    wallMesh_ = wall.mesh;
    obstacleMesh_ = crate.mesh;
    // Needs robot_ to be in place already, since the enemies' bullet comes from the robot's
    // weapons.
    enemies_ = std::make_unique<EnemyTemplates>(assets, enemyTuning, robot_->weapons().enemyBullet(), modelDir);
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const LevelLayout& l = layouts_[i];
        const std::string name = l.name.empty() ? "Level " + std::to_string(i) : l.name;
        // Colours multiply channel by channel, so the model's material tints the layout's: 0.5 in
        // the layout and 0.8 in the model give 0.4. A white model leaves the layout's colour as it
        // is.
        const engine::Vec3 wallColour = l.wallColour * wall.colour;
        floors_.push_back(&Lit(assets, name + " Floor", l.floorColour * floor.colour));
        walls_.push_back(&Lit(assets, name + " Wall", wallColour));
        // A material of its own, so that blending does not touch the opaque walls. Lit sets full
        // opacity, which is why the colour is set again below with alpha 0.3.
        engine::Material& seeThrough = Lit(assets, name + " Wall See-Through", wallColour);
        seeThrough.SetBlend(engine::Material::Blend::AlphaBlend);
        seeThrough.SetMainColor(Vec4(wallColour.r, wallColour.g, wallColour.b, 0.3f));
        seeThroughWalls_.push_back(&seeThrough);
        obstacles_.push_back(&Lit(assets, name + " Obstacle", l.obstacleColour * crate.colour));
        engine::Material& tiles = Lit(assets, name + " Floor Plates", l.floorColour * plates.colour);
        // One texture serves all levels; the grey plates take on the level's colour from the
        // material.
        tiles.SetMainTexture(&FloorPlates(assets));
        floorTileMaterials_.push_back(&tiles);
        // The plates' plane of size 1, stretched over the arena's floor with the texture repeated every few units.
        engine::Mesh& plane = assets.CreateMesh(name + " Floor Plates");
        // Stretches a copy, because the model's mesh is shared by all levels. Height is left
        // alone: with an arena of 40 by 20, a vertex at (0.5, 0, 0.5) moves to (20, 0, 10).
        for (const engine::Vec3& v : plates.mesh->vertices()) plane.vertices().push_back(v * engine::Vec3(l.arenaSize.x, 1.0f, l.arenaSize.y));
        // The plane is flat and is stretched only along x and z, so its normals still hold.
        plane.normals() = plates.mesh->normals();
        // Keeps the plates the same size in any arena: 40 by 20 units repeat the texture 40 / 4 =
        // 10 by 20 / 4 = 5 times, which makes a plate 2 units wide.
        for (const Vec2& uv : plates.mesh->uvs()) plane.uvs().push_back(uv * (l.arenaSize / FLOOR_TEXTURE_SPAN));
        plane.colors() = plates.mesh->colors();
        plane.indices() = plates.mesh->indices();
        // Comes after the arrays are filled, as they are written directly through references.
        plane.MarkChanged();
        floorTiles_.push_back(&plane);
    }
    // These calls only prepare templates; no level object is created until a build function runs.
    BuildCombos();
    BuildSurvivalLayouts();
    BuildEssentials();
}

LevelContent::~LevelContent() = default;

// A level's own value wins over the table's. The test asks whether the level sets one, not whether
// it is above zero.
int LevelContent::refillHealthWave(int levelIndex) const {
    const LevelLayout& l = layout(levelIndex);
    return l.survival && l.survival->refillHealthWave ? *l.survival->refillHealthWave : tables_->levels.refillHealthWave;
}

// Same fallback as refillHealthWave: the level's own limit if it sets one, otherwise the table's.
int LevelContent::maxWaveTime(int levelIndex) const {
    const LevelLayout& l = layout(levelIndex);
    return l.survival && l.survival->maxWaveTime ? *l.survival->maxWaveTime : tables_->levels.maxWaveTime;
}

// Returns null for an index out of range and for a slot that was never filled, so callers can use
// it to ask whether a variant exists. The pointer leads into combos_, which is sized once during
// construction and must not be resized while such pointers are in use.
const engine::Template* LevelContent::combo(int levelIndex, int variantIndex) const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(combos_.size())) return nullptr;
    const std::vector<engine::Template>& variants = combos_[static_cast<std::size_t>(levelIndex)];
    if (variantIndex < 0 || variantIndex >= static_cast<int>(variants.size())) return nullptr;
    const engine::Template& t = variants[static_cast<std::size_t>(variantIndex)];
    return t.build ? &t : nullptr;
}

// Null means that the index is out of range or the level has no survival layout. The pointer is
// into survival_, under the same rule as combo.
const engine::Template* LevelContent::survivalLayout(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(survival_.size())) return nullptr;
    const engine::Template& t = survival_[static_cast<std::size_t>(levelIndex)];
    return t.build ? &t : nullptr;
}

// Gives each level the full number of slots, empty at first. A slot without a variant in the
// layout keeps an empty build function, which combo reports as null.
void LevelContent::BuildCombos() {
    combos_.resize(layouts_.size());
    for (std::size_t level = 0; level < layouts_.size(); ++level) {
        combos_[level].resize(LevelLayout::VARIANT_SLOTS);
        for (const auto& [variantIndex, variant] : layouts_[level].variants) {
            // Variants numbered outside the slots are skipped without an error, so they never
            // become playable.
            if (variantIndex < 0 || variantIndex >= LevelLayout::VARIANT_SLOTS) continue;
            // Copied so that the build function owns its data and can run later, and more than
            // once, without reaching back into the layouts.
            const std::vector<LevelLayout::Spawner> spawners = variant.spawners;
            combos_[level][static_cast<std::size_t>(variantIndex)] = {
                "Enemy Combo " + std::to_string(variantIndex), true, [spawners](engine::GameObject& root) {
                    for (std::size_t i = 0; i < spawners.size(); ++i) {
                        const LevelLayout::Spawner& s = spawners[i];
                        engine::GameObject& object =
                            root.engine().CreateObject("Spawner " + std::to_string(i), &root.transform());
                        object.transform().SetPosition(s.position);
                        object.transform().SetEulerAngles(engine::Vec3(0.0f, s.rotationY, 0.0f));
                        BasicSpawner& spawner = object.AddComponent<BasicSpawner>();
                        spawner.zombieType = s.zombieType;
                        spawner.numZombies = s.numZombies;
                    }
                }};
        }
    }
}

// Levels without a survival layout keep an empty entry instead of being left out, so that the
// index into survival_ stays the level index.
void LevelContent::BuildSurvivalLayouts() {
    survival_.resize(layouts_.size());
    for (std::size_t level = 0; level < layouts_.size(); ++level) {
        if (!layouts_[level].survival) continue;
        const LevelLayout::Survival s = *layouts_[level].survival;
        survival_[level] = {"Survival Layout", true, [s](engine::GameObject& root) {
                                SurvivalSpawner& spawner = root.AddComponent<SurvivalSpawner>();
                                for (const LevelLayout::Survival::Entry& e : s.spawnData)
                                    spawner.spawnData.push_back({e.zombieType, e.spawnIncreaseInterval});
                                // Creates one child object per point and adds its transform to the
                                // spawner's list in the same order. Capturing by reference is fine
                                // here, as the helper is used only within this call.
                                auto group = [&](const char* name, const std::vector<engine::Vec3>& points,
                                                 std::vector<engine::Transform*>& out) {
                                    for (std::size_t i = 0; i < points.size(); ++i) {
                                        engine::GameObject& p = root.engine().CreateObject(
                                            std::string(name) + " " + std::to_string(i), &root.transform());
                                        p.transform().SetPosition(points[i]);
                                        // Enemies arrive facing the middle of the arena.
                                        const engine::Vec3 inward(-points[i].x, 0.0f, -points[i].z);
                                        // A point within 0.001 units of the centre (squared, 1e-6)
                                        // has no direction to face and keeps its default rotation.
                                        // One at (6, 0, -2) looks along (-6, 0, 2); height is
                                        // ignored, so nobody tilts.
                                        if (engine::Math::SqrMagnitude(inward) > 1e-6f)
                                            p.transform().SetRotation(engine::Math::LookRotation(inward));
                                        out.push_back(&p.transform());
                                    }
                                };
                                group("Spawn Point A", s.spawnPointsA, spawner.spawnPointsA);
                                group("Spawn Point B", s.spawnPointsB, spawner.spawnPointsB);
                                group("Spawn Point C", s.spawnPointsC, spawner.spawnPointsC);
                                group("Spawn Point D", s.spawnPointsD, spawner.spawnPointsD);
                            }};
    }
}

namespace {

// The pools and their parents, under the essentials' root so that each load brings its own.
void SetUpPools(engine::GameObject& root, LevelManagerBase& manager, const LevelContent& content) {
    // Creates the two parents and fills in the manager's pool settings; the pooled objects
    // themselves are not made here.
    engine::Engine& world = root.engine();
    manager.zombiePoolParent = &world.CreateObject("Zombie Pool", &root.transform()).transform();
    engine::GameObject& bloodParent = world.CreateObject("Blood Pool", &root.transform());
    // Idle decals stay active objects; an inactive parent keeps them out of sight.
    bloodParent.SetActive(false);
    const LevelTables& t = content.tables().levels;
    for (const LevelTables::ZombiePool& pool : t.zombiePools) {
        ZombiePoolData data;
        data.zombieType = pool.zombieType;
        // Points at a template owned by the content, so the content has to stay alive as long as
        // the manager may spawn from it.
        data.zombiePrefab = &content.enemies().Enemy(pool.zombieType);
        data.poolAmount = pool.poolAmount;
        data.additionalPoolAmount = pool.additionalPoolAmount;
        manager.zombiePoolData.push_back(std::move(data));
    }
    manager.bloodPoolData.maxAmount = t.bloodPool.maxAmount;
    manager.bloodPoolData.minPoolAmount = t.bloodPool.minPoolAmount;
    manager.bloodPoolData.lifeTime = t.bloodPool.lifeTime;
    manager.bloodPoolData.bloodPrefab = &content.enemies().bloodDecal();
    manager.bloodPoolData.bloodPoolParent = &bloodParent.transform();
    manager.bloodPoolData.bloodMaterials = content.enemies().bloodMaterials();
}

} // namespace

// Both build functions capture the raw pointer, which does not keep the content alive. They look
// up tables, combos and interface when they run, so they see the tutorial and the interface that
// Load adds after construction.
void LevelContent::BuildEssentials() {
    const LevelContent* self = this;
    classicEssentials_ = {"Classic Level Essentials", true, [self](engine::GameObject& root) {
        root.SetTag(std::string(LevelManagerBase::TAG));
        ClassicLevelManager& manager = root.AddComponent<ClassicLevelManager>();
        // The menus offer only the variants the mode plays, but a launch option can name any: an arena without
        // enemies would never end, so the player goes back to the main menu.
        GameManager* gm = GameManager::instance;
        // Skipped when there is no game manager. There is no early return after asking for the
        // menu: the rest of the essentials are still built.
        if (gm && !self->combo(gm->CurrLevelIndex(), gm->CurrLevelVariantIndex())) {
            engine::LogError("Classic level " + std::to_string(gm->CurrLevelIndex()) + " has no variant " +
                             std::to_string(gm->CurrLevelVariantIndex()) + "; back to the main menu");
            gm->LoadMainMenu();
        }
        const LevelTables& t = self->tables().levels;
        ApplyTuning(t, manager);
        manager.goldTimeFactor = t.goldTimeFactor;
        manager.bronzeTimeFactor = t.bronzeTimeFactor;
        manager.baseXp = t.baseXp;
        manager.levelVariantXp = t.levelVariantXp;
        manager.levelXpFactor = t.levelXpFactor;
        for (int level = 0; level < self->levelCount(); ++level) {
            ClassicLevelManager::LevelData data;
            // Adds an entry for each slot, even an empty one, so that the position in
            // levelVariants equals the variant index. Empty slots carry a null combo.
            for (int v = 0; v < LevelLayout::VARIANT_SLOTS; ++v) {
                ClassicLevelManager::LevelVariant variant;
                variant.enemyComboPrefab = self->combo(level, v);
                // The silver time comes from the layout, separately from the combo, so the
                // tutorial in level 0, slot 0 still uses the time its layout gives. Without a
                // layout entry the default stays.
                const auto found = self->layout(level).variants.find(v);
                if (found != self->layout(level).variants.end()) variant.silverTimeSeconds = found->second.silverTimeSeconds;
                data.levelVariants.push_back(variant);
            }
            manager.levelData.push_back(std::move(data));
        }
        SetUpPools(root, manager, *self);

        // The manager's type picks the classic overload. The returned LevelHud can be dropped
        // because building it already hands the pieces to the manager.
        BuildLevelHud(root, manager, self->ui());
        AddHealthBars(root, self->ui().theme);
    }};

    survivalEssentials_ = {"Survival Level Essentials", true, [self](engine::GameObject& root) {
        root.SetTag(std::string(LevelManagerBase::TAG));
        SurvivalLevelManager& manager = root.AddComponent<SurvivalLevelManager>();
        const LevelTables& t = self->tables().levels;
        ApplyTuning(t, manager);
        manager.xpMultiplier = t.xpMultiplier;
        // Without a game manager, level 0 is assumed.
        const int level = GameManager::instance ? GameManager::instance->CurrLevelIndex() : 0;
        // Checked here because the two per-level lookups below are meant for an existing level;
        // for any other index the table's defaults are used.
        const bool known = level >= 0 && level < self->levelCount();
        manager.maxWaveTime = known ? self->maxWaveTime(level) : t.maxWaveTime;
        manager.refillHealthWave = known ? self->refillHealthWave(level) : t.refillHealthWave;
        // Null entries are kept for levels without a survival layout, so that the list can be
        // indexed by level.
        for (int l = 0; l < self->levelCount(); ++l) manager.levelDataPrefabs.push_back(self->survivalLayout(l));
        SetUpPools(root, manager, *self);

        BuildLevelHud(root, manager, self->ui());
        AddHealthBars(root, self->ui().theme);
    }};
}

} // namespace content
