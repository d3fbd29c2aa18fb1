// Every screen, overlay and HUD piece binds to its layout by name: a layout without one of those elements stops
// the start with the layout and the element named, before any scene is registered.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

namespace {

struct Missing {
    const char* name;
    /// The layout file under data/ui, the template (empty: the layout's own elements) and the element taken out.
    const char* file;
    const char* templ;
    const char* element;
    const char* message;
};

class MissingElement : public ::testing::TestWithParam<Missing> {};

} // namespace

TEST_P(MissingElement, IsRefusedAtStartUpWithTheLayoutAndTheElementNamed) {
    const Missing& c = GetParam();
    DataCopy data;
    data.Edit(std::string("ui/") + c.file,
              [&](nlohmann::json& layout) { ui_test::RemoveElement(layout, c.element, c.templ); });
    WholeGame game;
    try {
        content::RegisterAll(game.world(), data.path());
        FAIL() << "the layout was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_FALSE(game.world().scenes().Has(0));
    EXPECT_FALSE(game.world().scenes().Has(1));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MissingElement,
    ::testing::Values(
        Missing{"Customise", "customise.json", "", "HEALTH Upgrade Button",
                "customise.json: no element \"HEALTH Upgrade Button\" (a button), which the game binds to"},
        Missing{"Settings", "settings.json", "", "MUSIC Slider",
                "settings.json: no element \"MUSIC Slider\" (a slider), which the game binds to"},
        Missing{"Controls", "controls.json", "", "Reset Controls Button",
                "controls.json: no element \"Reset Controls Button\" (a button), which the game binds to"},
        Missing{"Rating", "rating.json", "", "Later Button",
                "rating.json: no element \"Later Button\" (a button), which the game binds to"},
        Missing{"Loading", "loading.json", "", "Percentage",
                "loading.json: no element \"Percentage\" (a text), which the game binds to"},
        Missing{"LeaderboardClose", "leaderboard.json", "", "Leaderboard Close Button",
                "leaderboard.json: no element \"Leaderboard Close Button\" (a button), which the game binds to"},
        Missing{"AchievementProgress", "achievements.json", "Achievement Row", "Progress",
                "achievements.json: no element \"Progress\" in template \"Achievement Row\" (an image), which the "
                "game binds to"},
        Missing{"AdvertSkip", "advert.json", "", "Advert Skip Button",
                "advert.json: no element \"Advert Skip Button\" (a button), which the game binds to"},
        Missing{"Countdown", "level-hud.json", "", "Countdown",
                "level-hud.json: no element \"Countdown\" (a text), which the game binds to"},
        Missing{"SurvivalScore", "level-hud.json", "Survival End", "Score",
                "level-hud.json: no element \"Score\" in template \"Survival End\" (a text), which the game binds "
                "to"},
        Missing{"JumpButton", "player-hud.json", "", "Jump Button",
                "player-hud.json: no element \"Jump Button\" (a button), which the game binds to"},
        Missing{"TutorialHint", "tutorial.json", "", "Control Hint",
                "tutorial.json: no element \"Control Hint\" (a text), which the game binds to"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct MissingThemeEntry {
    const char* name;
    /// The section of theme.json ("colours" or "palettes") and the entry taken out.
    const char* section;
    const char* entry;
    const char* message;
};

class MissingThemeName : public ::testing::TestWithParam<MissingThemeEntry> {};

} // namespace

// A colour or palette the code asks the theme for by name (no layout names these) stops the start as well,
// rather than failing the scene that would ask for it.
TEST_P(MissingThemeName, IsRefusedAtStartUpWithTheEntryNamed) {
    const MissingThemeEntry& c = GetParam();
    DataCopy data;
    data.Edit("ui/theme.json", [&](nlohmann::json& theme) { ASSERT_EQ(theme[c.section].erase(c.entry), 1u); });
    WholeGame game;
    try {
        content::RegisterAll(game.world(), data.path());
        FAIL() << "the theme was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_FALSE(game.world().scenes().Has(0));
    EXPECT_FALSE(game.world().scenes().Has(1));
}

INSTANTIATE_TEST_SUITE_P(
    Theme, MissingThemeName,
    ::testing::Values(
        MissingThemeEntry{"AchievementRow", "colours", "row-unlocked",
                          "theme.json: no colour \"row-unlocked\", which the game uses"},
        MissingThemeEntry{"MenuStage", "colours", "stage-top", "theme.json: no colour \"stage-top\", which the game uses"},
        MissingThemeEntry{"EnemyBar", "colours", "enemy-bar", "theme.json: no colour \"enemy-bar\", which the game uses"},
        MissingThemeEntry{"WeaponsPalette", "palettes", "weapons",
                          "theme.json: no palette \"weapons\", which the game uses"}),
    [](const auto& info) { return std::string(info.param.name); });
