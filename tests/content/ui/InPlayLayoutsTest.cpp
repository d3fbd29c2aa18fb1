#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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

namespace {

// Removes the element named name from a list of elements, children included; false when there is none.
bool Remove(nlohmann::json& list, const std::string& name) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->value("name", "") == name) {
            list.erase(it);
            return true;
        }
        if (it->contains("children") && Remove((*it)["children"], name)) return true;
    }
    return false;
}

struct MissingCase {
    const char* name;
    /// The layout file under data/ui, the template (empty: the layout's own elements) and the element taken out.
    const char* file;
    const char* templ;
    const char* element;
    const char* message;
};

class InPlayMissingElement : public ::testing::TestWithParam<MissingCase> {};

} // namespace

// The overlays, the level interface, the robot's HUD and the tutorial bind to their layouts by name: a layout
// without one of those elements stops the start with the file and the element named, before any scene is
// registered.
TEST_P(InPlayMissingElement, IsRefusedAtStartUpWithTheLayoutAndTheElementNamed) {
    const MissingCase& c = GetParam();
    DataCopy data;
    data.Edit(std::string("ui/") + c.file, [&](nlohmann::json& layout) {
        nlohmann::json& list = *c.templ ? layout["templates"][c.templ]["children"] : layout["elements"];
        ASSERT_TRUE(Remove(list, c.element)) << c.element;
    });
    WholeGame game;
    try {
        content::RegisterAll(game.world(), data.path());
        FAIL() << "the layout was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_FALSE(game.world().scenes().Has(0));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InPlayMissingElement,
    ::testing::Values(
        MissingCase{"LeaderboardClose", "leaderboard.json", "", "Leaderboard Close Button",
                    "leaderboard.json: no element \"Leaderboard Close Button\" (a button), which the game binds to"},
        MissingCase{"AchievementProgress", "achievements.json", "Achievement Row", "Progress",
                    "achievements.json: no element \"Progress\" in template \"Achievement Row\" (an image), which the "
                    "game binds to"},
        MissingCase{"AdvertSkip", "advert.json", "", "Advert Skip Button",
                    "advert.json: no element \"Advert Skip Button\" (a button), which the game binds to"},
        MissingCase{"Countdown", "level-hud.json", "", "Countdown",
                    "level-hud.json: no element \"Countdown\" (a text), which the game binds to"},
        MissingCase{"SurvivalScore", "level-hud.json", "Survival End", "Score",
                    "level-hud.json: no element \"Score\" in template \"Survival End\" (a text), which the game binds "
                    "to"},
        MissingCase{"JumpButton", "player-hud.json", "", "Jump Button",
                    "player-hud.json: no element \"Jump Button\" (a button), which the game binds to"},
        MissingCase{"TutorialHint", "tutorial.json", "", "Control Hint",
                    "tutorial.json: no element \"Control Hint\" (a text), which the game binds to"}),
    [](const auto& info) { return std::string(info.param.name); });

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
