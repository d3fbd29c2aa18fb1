#include "content/Content.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/GameTables.h"
#include "content/MainMenuScene.h"
#include "content/StartupScene.h"
#include "content/hud/LevelHud.h"
#include "content/levels/LevelContent.h"
#include "content/levels/LevelScenes.h"
#include "content/menu/MainMenu.h"
#include "content/overlays/ServiceOverlaysBuilder.h"
#include "content/robot/PlayerHud.h"
#include "content/robot/RobotContent.h"
#include "content/tutorial/TutorialContent.h"
#include "content/ui/UiContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderModule.h"

namespace content {
namespace {

// The theme's colours and palettes the code asks for by name (screens, overlays, the level's interface, the
// menu's stage, the tutorial, the enemies' bars): a theme without one is refused at the start like a layout
// without a bound element, rather than failing the build of the scene that asks.
constexpr std::string_view THEME_COLOURS[] = {
    "column-green", "cyan",         "enemy-bar", "enemy-bar-track", "gold",         "green",
    "grey",         "ink",          "orange",    "pad-green",       "red",          "row",
    "row-locked",   "row-unlocked", "stage",     "stage-ambient",   "stage-plinth", "stage-top",
    "target-red",   "text",         "track",     "white",           "yellow",
};
constexpr std::string_view THEME_PALETTES[] = {"levels", "weapons"};

// What a hold keeps.
using Hold = std::tuple<std::shared_ptr<const GameTables>, std::shared_ptr<const UiContent>,
                        std::shared_ptr<const LevelContent>>;

void RequireThemeNames(const Theme& theme) {
    for (std::string_view c : THEME_COLOURS)
        if (!theme.HasColour(c))
            throw std::runtime_error("theme.json: no colour \"" + std::string(c) + "\", which the game uses");
    for (std::string_view p : THEME_PALETTES)
        if (!theme.HasPalette(p))
            throw std::runtime_error("theme.json: no palette \"" + std::string(p) + "\", which the game uses");
}

} // namespace

ContentHold RegisterAll(engine::Engine& world) { return RegisterAll(world, engine::Paths::GameDataDir()); }

ContentHold RegisterAll(engine::Engine& world, const std::filesystem::path& dataDir) {
    // Read once: every later load of a scene builds from the same tables.
    auto tables = std::make_shared<const GameTables>(GameTables::Load(dataDir));
    // The interface's theme and layouts, checked against every element the screens' code binds to.
    auto ui = std::make_shared<const UiContent>(UiContent::Load(dataDir));
    ui->layouts.Require(MainMenu::Bindings());
    ui->layouts.Require(StartupScene::Bindings());
    ui->layouts.Require(ServiceOverlaysBuilder::Bindings());
    ui->layouts.Require(LevelHud::Bindings());
    ui->layouts.Require(PlayerHud::Bindings());
    ui->layouts.Require(TutorialContent::Bindings());
    RequireThemeNames(ui->theme);
    // The levels are read before any scene is registered, so that a refused level file leaves every scene as it was.
    std::shared_ptr<const LevelContent> levels = LevelScenes::Register(world, tables, dataDir, ui);
    world.scenes().Register(StartupScene::BUILD_INDEX, "Start-up",
                            [tables, ui](engine::Engine& w) { StartupScene::Build(w, *tables, *ui); });
    // The menu shows the levels' robot (in a world that draws) and the levels' names.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tables->game.levelData.size(); ++i)
        names.push_back(levels->layout(static_cast<int>(i)).name);
    world.scenes().Register(MainMenuScene::BUILD_INDEX, "Main Menu", [tables, ui, levels, names](engine::Engine& w) {
        const RobotContent* robot = w.GetModule<engine::RenderModule>() ? &levels->robot() : nullptr;
        MainMenuScene::Build(w, *tables, *ui, robot, names);
    });
    return std::make_shared<const Hold>(tables, ui, levels);
}

const LevelContent& LevelsOf(const ContentHold& hold) {
    return *std::get<std::shared_ptr<const LevelContent>>(*static_cast<const Hold*>(hold.get()));
}

} // namespace content
