#include <gtest/gtest.h>

#include <string>

#include "content/hud/LevelHud.h"
#include "content/overlays/ServiceOverlaysBuilder.h"
#include "content/robot/PlayerHud.h"
#include "content/tutorial/TutorialContent.h"
#include "content/ui/UiContent.h"
#include "game/levels/LevelManagerBase.h"
#include "game/shell/GameManager.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

// Every binding of the in-play interface holds for the game's own layouts.
TEST(InPlayBindings, TheGamesOwnLayoutsHaveEveryElementTheirCodeBinds) {
    const content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
    EXPECT_NO_THROW(ui.layouts.Require(content::ServiceOverlaysBuilder::Bindings()));
    EXPECT_NO_THROW(ui.layouts.Require(content::LevelHud::Bindings()));
    EXPECT_NO_THROW(ui.layouts.Require(content::PlayerHud::Bindings()));
    EXPECT_NO_THROW(ui.layouts.Require(content::TutorialContent::Bindings()));
}

// A designer moves the level's pause button by editing the level interface's layout alone: the level shows it,
// and its base, there.
TEST(InPlayData, MovingAHudButtonIsAnEditOfItsLayout) {
    DataCopy data;
    data.Edit("ui/level-hud.json", [](nlohmann::json& layout) {
        ui_test::Element(layout, "Pause Button")["at"] = {-400, -300};
    });
    WholeGame game;
    game.ReachMenu(data.path());
    GameManager::instance->LoadLevel(LevelType::Classic, 1, 0);
    for (int i = 0; i < 600 && !game.world().FindComponent<LevelManagerBase>(); ++i) game.tw.Step();
    game.tw.Step(3);
    // Hung from the screen's upper-right corner: 400 in, 300 down of 1920 x 1080.
    EXPECT_EQ(game.Centre("Level Interface/Main Options/Pause Button"), engine::Vec2(1520.0f, 780.0f));
    EXPECT_EQ(game.Centre("Level Interface/Main Options/Pause Button Base"), engine::Vec2(1520.0f, 769.0f));
}
