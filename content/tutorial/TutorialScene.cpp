/*
 * Builds a walled arena in which the robot plays the tutorial, with the interface the level
 * manager drives there. The constructor loads the robot's and the tutorial's content into one
 * asset store and wraps BuildEssentials in a template. Build lays out the light, floor, walls and
 * robot, then hands that template to a spawner. When the template is built, BuildEssentials fills
 * a ClassicLevelManager with the tuning and with pointers to the panels, labels and buttons it
 * creates. The template calls back into this object and the spawner holds the template's address,
 * so the scene must outlive the worlds built from it.
 */
#include "content/tutorial/TutorialScene.h"

#include <string>

#include "content/robot/HudWidgets.h"
#include "content/robot/PlayerLevel.h"
#include "content/robot/RobotContent.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/LevelManagerSpawner.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 PANEL{0.05f, 0.07f, 0.11f, 0.85f};
const Vec4 BUTTON{0.18f, 0.62f, 0.95f, 1.0f};
const Vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};
const Vec4 SILVER{0.8f, 0.85f, 0.9f, 1.0f};
const Vec4 BRONZE{0.8f, 0.5f, 0.25f, 1.0f};
const Vec4 WHITE{1.0f};
// Anchors are fractions of the parent's rectangle with y pointing up, so (0.5, 1) is the middle of
// the top edge and offsets down from it are negative.
const Vec2 CENTRE{0.5f};
const Vec2 TOP{0.5f, 1.0f};
constexpr float WALL_HEIGHT = 1.5f;
constexpr float WALL_THICKNESS = 1.0f;

// One anchor serves as both anchor corners and as the pivot, so the rectangle keeps a fixed size
// instead of stretching with its parent. The position runs from the parent's anchor point to the
// same point of the rectangle: TOP with (0, -40) puts the top edge 40 units below the parent's top
// edge.
engine::RectTransform& Rect(engine::Transform& parent, std::string name, const Vec2& anchor, const Vec2& size,
                            const Vec2& position) {
    engine::RectTransform& rect = HudWidgets::Rect(parent, std::move(name));
    rect.Set(anchor, anchor, anchor, size, position);
    return rect;
}

engine::Text& Label(engine::Transform& parent, std::string name, std::string_view text, float size, const Vec2& anchor,
                    const Vec2& box, const Vec2& position, const Vec4& colour = WHITE) {
    return HudWidgets::Label(Rect(parent, std::move(name), anchor, box, position), text, size, colour);
}

// The panel is switched off before the caller fills it, so children added afterwards stay hidden
// with it until the panel itself is shown.
engine::GameObject& Panel(engine::Transform& parent, std::string name, const Vec2& size, bool visible) {
    engine::RectTransform& rect = Rect(parent, std::move(name), CENTRE, size, Vec2(0.0f));
    rect.gameObject().AddComponent<engine::Image>().SetColor(PANEL);
    rect.gameObject().SetActive(visible);
    return rect.gameObject();
}

// The plate and the button sit on one object, and the label is a child with the plate's full size.
// The button is returned so that the caller can attach its listener or hide it.
engine::Button& MakeButton(engine::Transform& parent, std::string name, std::string_view label, const Vec2& anchor,
                           const Vec2& position) {
    const Vec2 size(340.0f, 100.0f);
    engine::RectTransform& rect = Rect(parent, std::move(name), anchor, size, position);
    engine::Image& face = rect.gameObject().AddComponent<engine::Image>();
    face.SetColor(BUTTON);
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    Label(rect.transform(), "Text", label, 40.0f, CENTRE, size, Vec2(0.0f));
    return button;
}

// A medal: a coloured plate with its name, hidden until the result shows it.
engine::GameObject& Medal(engine::Transform& parent, const char* name, const char* label, const Vec4& colour) {
    // Medals made here share one place, 90 units above the panel's centre, so they cover one
    // another if more than one is shown at a time.
    engine::RectTransform& rect = Rect(parent, name, CENTRE, Vec2(420.0f, 90.0f), Vec2(0.0f, 90.0f));
    rect.gameObject().AddComponent<engine::Image>().SetColor(colour);
    Label(rect.transform(), "Text", label, 48.0f, CENTRE, Vec2(420.0f, 90.0f), Vec2(0.0f),
          Vec4(0.1f, 0.1f, 0.1f, 1.0f));
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

} // namespace

// The store is declared before the content in the class, so it is made first and destroyed last.
// That order matters because the content points at meshes and materials the store owns.
TutorialScene::TutorialScene(const LevelTables& levels, const SkinTable& skins, const std::filesystem::path& dataDir)
    : levels_(levels), assets_(std::make_unique<engine::AssetStore>()) {
    robot_ = RobotContent::Load(*assets_, dataDir, skins);
    tutorial_ = TutorialContent::Load(*assets_, dataDir);
    // One cube mesh serves the floor and all four walls; Block stretches it to each piece's size.
    cube_ = &assets_->CreateMesh("Arena Block");
    engine::Primitives::Cube(*cube_);
    floor_ = &assets_->CreateMaterial("Tutorial Floor");
    floor_->SetMainColor(Vec4(0.32f, 0.35f, 0.4f, 1.0f));
    wall_ = &assets_->CreateMaterial("Tutorial Wall");
    wall_->SetMainColor(Vec4(0.2f, 0.24f, 0.3f, 1.0f));
    // The builder captures this, which stays valid because the scene can be neither copied nor
    // assigned.
    essentials_ = {"Classic Level Essentials", true, [this](engine::GameObject& root) { BuildEssentials(root); }};
}

// Defined here, where the asset store and both content classes are complete types; the header only
// declares them, and unique_ptr cannot delete an incomplete type.
TutorialScene::~TutorialScene() = default;

// The collider takes the full size on an unscaled object, and only the "Model" child carries the
// scale. The drawn cube and the solid box therefore agree without the scale also acting on the
// collider.
void TutorialScene::Block(engine::Engine& world, const char* name, const char* tag, engine::Material* material,
                          const Vec3& centre, const Vec3& size) const {
    engine::GameObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(centre);
    object.AddComponent<engine::BoxCollider>(size);
    engine::GameObject& model = world.CreateObject("Model", &object.transform());
    model.transform().SetLocalScale(size);
    model.AddComponent<engine::MeshRenderer>(cube_, material);
}

void TutorialScene::Build(engine::Engine& world) const {
    engine::GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().SetRotation(engine::Math::Euler(Vec3(50.0f, -30.0f, 0.0f)));
    sun.AddComponent<engine::Light>();

    // With a half size of 12 and walls 1 thick, span is 26, wy is 0.75 and wo is 12.5. The walls'
    // inner faces then lie exactly at 12 and their outer faces at 13, flush with the floor's edge.
    const float h = ARENA_HALF_SIZE;
    const float span = 2.0f * (h + WALL_THICKNESS);
    const float wy = 0.5f * WALL_HEIGHT;
    const float wo = h + 0.5f * WALL_THICKNESS;
    // The floor is 1 thick and centred at -0.5, so its top is at height 0, where the walls begin.
    // Each wall runs the full span, so neighbours overlap in the corners and leave no gap.
    Block(world, "Floor", "Ground", floor_, Vec3(0.0f, -0.5f, 0.0f), Vec3(span, 1.0f, span));
    Block(world, "North Wall", "Wall", wall_, Vec3(0.0f, wy, wo), Vec3(span, WALL_HEIGHT, WALL_THICKNESS));
    Block(world, "South Wall", "Wall", wall_, Vec3(0.0f, wy, -wo), Vec3(span, WALL_HEIGHT, WALL_THICKNESS));
    Block(world, "East Wall", "Wall", wall_, Vec3(wo, wy, 0.0f), Vec3(WALL_THICKNESS, WALL_HEIGHT, span));
    Block(world, "West Wall", "Wall", wall_, Vec3(-wo, wy, 0.0f), Vec3(WALL_THICKNESS, WALL_HEIGHT, span));

    // The robot first: what the level manager makes may look it up by its tag.
    PlayerLevel::Options options;
    options.startPosition = START_POSITION;
    AddPlayerToLevel(world, *robot_, options);

    LevelManagerSpawner& spawner = world.CreateObject("Level Manager Spawner").AddComponent<LevelManagerSpawner>();
    spawner.classicLevelEssentials = &essentials_;
}

// Everything is made under root, so the manager, its interface and the pool parent form one tree,
// and the raw pointers between them refer to objects of that same tree.
void TutorialScene::BuildEssentials(engine::GameObject& root) const {
    engine::Engine& world = root.engine();
    root.SetTag(std::string(LevelManagerBase::TAG));
    ClassicLevelManager& lm = root.AddComponent<ClassicLevelManager>();

    lm.maxSpawnableEnemies = levels_.maxSpawnableEnemies;
    lm.levelMaxEnemiesIncrease = levels_.levelMaxEnemiesIncrease;
    lm.countdownTime = levels_.countdownTime;
    lm.goldTimeFactor = levels_.goldTimeFactor;
    lm.bronzeTimeFactor = levels_.bronzeTimeFactor;
    lm.baseXp = levels_.baseXp;
    lm.levelVariantXp = levels_.levelVariantXp;
    lm.levelXpFactor = levels_.levelXpFactor;
    // The tutorial has no enemies to beat the clock against; its Silver time only sets the clock's targets.
    const int silver = 60;
    // One level with one variant is all this scene lays out. The variant stores the address of the
    // tutorial's template, so tutorial_ must stay alive while the manager can still place it.
    lm.levelData.resize(1);
    lm.levelData[0].levelVariants.resize(1);
    lm.levelData[0].levelVariants[0] = {&tutorial_->tutorialTemplate(), silver};
    lm.zombiePoolParent = &world.CreateObject("Zombie Pool", &root.transform()).transform();

    engine::GameObject& ui = world.CreateObject("Level Interface", &root.transform());
    ui.AddComponent<engine::RectTransform>();
    // Order 8 is above the tutorial's own canvas, which uses 6, so the result panels cover the
    // instructions.
    ui.AddComponent<engine::Canvas>().SetSortingOrder(8);

    engine::GameObject& start = Panel(ui.transform(), "Start Game Panel", Vec2(360.0f, 260.0f), false);
    lm.startGamePanel = &start;
    lm.countdownText = &Label(start.transform(), "Countdown", "3", 160.0f, CENTRE, Vec2(360.0f, 260.0f), Vec2(0.0f));

    // Stretched over the whole canvas so that the timer and the menu button, anchored to its top
    // edge and corner, follow the screen's edges.
    engine::GameObject& main = world.CreateObject("Main Options", &ui.transform());
    main.AddComponent<engine::RectTransform>().StretchToParent();
    lm.mainOptionsUI = &main;
    lm.timerText = &Label(main.transform(), "Timer", "00:00", 54.0f, TOP, Vec2(300.0f, 70.0f), Vec2(0.0f, -40.0f));
    lm.goldTargetTimeText =
        &Label(main.transform(), "Gold Target", "", 30.0f, TOP, Vec2(300.0f, 40.0f), Vec2(0.0f, -85.0f), GOLD);
    // LoadMainMenu belongs to LevelManagerBase, so the listener is given the manager through a
    // pointer of that type.
    MakeButton(main.transform(), "Menu Button", "MENU", Vec2(1.0f), Vec2(-200.0f, -70.0f))
        .onClick.AddListener<&LevelManagerBase::LoadMainMenu>(static_cast<LevelManagerBase*>(&lm));

    engine::GameObject& victory = Panel(ui.transform(), "Victory Options", Vec2(900.0f, 620.0f), false);
    lm.victoryOptionsUI = &victory;
    Label(victory.transform(), "Title", "LEVEL CLEARED", 64.0f, TOP, Vec2(800.0f, 90.0f), Vec2(0.0f, -40.0f));
    lm.playerTimeText =
        &Label(victory.transform(), "Player Time", "", 48.0f, TOP, Vec2(400.0f, 70.0f), Vec2(0.0f, -140.0f));
    lm.goldStarPanel = &Medal(victory.transform(), "Gold Star Panel", "GOLD", GOLD);
    lm.silverStarPanel = &Medal(victory.transform(), "Silver Star Panel", "SILVER", SILVER);
    lm.bronzeStarPanel = &Medal(victory.transform(), "Bronze Star Panel", "BRONZE", BRONZE);
    lm.noWinPanel = &Medal(victory.transform(), "No Win Panel", "TOO SLOW", PANEL);
    engine::Button& next =
        MakeButton(victory.transform(), "Next Level Button", "NEXT LEVEL", CENTRE, Vec2(0.0f, -80.0f));
    next.onClick.AddListener<&ClassicLevelManager::LoadNextLevel>(&lm);
    // Hidden separately from its panel, so showing the victory panel does not by itself offer the
    // next level; the manager gets the button's object to switch it on.
    next.gameObject().SetActive(false);
    lm.nextLevelButton = &next.gameObject();
    // At 100 units tall and centred 130 below the next-level button, this leaves a gap of 30
    // between the two.
    MakeButton(victory.transform(), "Menu Button", "MENU", CENTRE, Vec2(0.0f, -210.0f))
        .onClick.AddListener<&LevelManagerBase::LoadMainMenu>(static_cast<LevelManagerBase*>(&lm));

    engine::GameObject& over = Panel(ui.transform(), "Game Over Options", Vec2(900.0f, 520.0f), false);
    lm.gameOverOptionsUI = &over;
    Label(over.transform(), "Title", "ROBOT SCRAPPED", 64.0f, TOP, Vec2(800.0f, 90.0f), Vec2(0.0f, -40.0f));
    MakeButton(over.transform(), "Restart Button", "RESTART", CENTRE, Vec2(0.0f, 0.0f))
        .onClick.AddListener<&LevelManagerBase::RestartLevel>(static_cast<LevelManagerBase*>(&lm));
    MakeButton(over.transform(), "Menu Button", "MENU", CENTRE, Vec2(0.0f, -140.0f))
        .onClick.AddListener<&LevelManagerBase::LoadMainMenu>(static_cast<LevelManagerBase*>(&lm));
}

} // namespace content
