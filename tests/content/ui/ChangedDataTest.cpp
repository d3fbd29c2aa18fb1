#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

namespace {

engine::Vec4 ColourOf(WholeGame& game, const std::string& name) {
    engine::GameObject* o = game.Object(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return engine::Vec4(-1.0f);
    if (auto* image = o->GetComponent<engine::Image>()) return image->color();
    return o->GetComponent<engine::Text>()->color();
}

} // namespace

// A designer moves a main-menu button by editing its layout alone: the game shows it (and its base) there.
TEST(ChangedData, MovingAMainMenuButtonIsAnEditOfItsLayout) {
    DataCopy data;
    data.Edit("ui/home.json", [](nlohmann::json& layout) {
        ui_test::Element(layout, "Classic Button")["at"] = {645, -165};
    });
    WholeGame game;
    game.ReachMenu(data.path());
    // Hung from the screen's upper-left corner: 645 across, 165 down of 1080.
    EXPECT_EQ(game.Centre("Classic Button"), engine::Vec2(645.0f, 915.0f));
    EXPECT_EQ(game.Centre("Classic Button Base"), engine::Vec2(645.0f, 905.0f));
    // The others stay where they were.
    EXPECT_EQ(game.Centre("Survival Button"), engine::Vec2(345.0f, 700.0f));
}

// Recolouring a colour of the theme recolours every element of every screen drawn in it.
TEST(ChangedData, RecolouringTheThemeIsAnEditOfTheThemeAlone) {
    DataCopy data;
    const engine::Vec4 crimson(0.9f, 0.1f, 0.2f, 1.0f);
    data.Edit("ui/theme.json", [&](nlohmann::json& theme) {
        theme["colours"]["cyan"] = {crimson.r, crimson.g, crimson.b, crimson.a};
    });
    WholeGame game;
    game.ReachMenu(data.path());
    EXPECT_EQ(ColourOf(game, "Classic Button"), crimson);
    EXPECT_EQ(ColourOf(game, "Main Menu/Home Screen/Home Buttons/Title"), crimson);
    // The Classic screen is in cyan, and its first level too.
    EXPECT_EQ(ColourOf(game, "Main Menu/Classic Screen/Header/Accent"), crimson);
    EXPECT_EQ(ColourOf(game, "Main Menu/Classic Screen/Scroll Left Button"), crimson);
    EXPECT_EQ(ColourOf(game, "Main Menu/Classic Screen/Level Pages/Content/Page 1/Level Card/Level 1 Stage 1 Button"),
              engine::Vec4(crimson.r * 0.8f, crimson.g * 0.8f, crimson.b * 0.8f, 1.0f));
    // What is not cyan keeps its colour.
    EXPECT_NE(ColourOf(game, "Survival Button"), crimson);
}

// A layout that lacks an element the code binds to stops the start with the layout and the element named,
// before any scene is registered.
TEST(ChangedData, ALayoutWithoutABoundElementIsRefusedAtStartUp) {
    DataCopy data;
    data.Edit("ui/home.json", [](nlohmann::json& layout) { ui_test::RemoveElement(layout, "Quit No Button"); });
    WholeGame game;
    try {
        content::RegisterAll(game.world(), data.path());
        FAIL() << "the layout was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "home.json: no element \"Quit No Button\" (a button), which the game binds to");
    }
    EXPECT_FALSE(game.world().scenes().Has(0));
    EXPECT_FALSE(game.world().scenes().Has(1));
}
