// The customisation, settings, control and start-up screens and the rating prompt, built from their layouts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

namespace {

struct Missing {
    const char* name;
    const char* file;
    const char* element;
    const char* message;
};

class MissingElement : public ::testing::TestWithParam<Missing> {};

} // namespace

// Each screen's code declares what it binds: a layout without one of those elements stops the start with the
// layout and the element named, before any scene is registered.
TEST_P(MissingElement, IsRefusedAtStartUpWithTheLayoutAndTheElementNamed) {
    const Missing& c = GetParam();
    DataCopy data;
    data.Edit(std::string("ui/") + c.file, [&](nlohmann::json& layout) { ui_test::RemoveElement(layout, c.element); });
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
    Screens, MissingElement,
    ::testing::Values(
        Missing{"Customise", "customise.json", "HEALTH Upgrade Button",
                "customise.json: no element \"HEALTH Upgrade Button\" (a button), which the game binds to"},
        Missing{"Settings", "settings.json", "MUSIC Slider",
                "settings.json: no element \"MUSIC Slider\" (a slider), which the game binds to"},
        Missing{"Controls", "controls.json", "Reset Controls Button",
                "controls.json: no element \"Reset Controls Button\" (a button), which the game binds to"},
        Missing{"Rating", "rating.json", "Later Button",
                "rating.json: no element \"Later Button\" (a button), which the game binds to"},
        Missing{"Loading", "loading.json", "Percentage",
                "loading.json: no element \"Percentage\" (a text), which the game binds to"}),
    [](const auto& info) { return std::string(info.param.name); });

// The start-up screen is its layout: a changed line and a moved bar show as the game starts.
TEST(MenuLayouts, TheLoadingScreenShowsAnEditOfItsLayout) {
    DataCopy data;
    data.Edit("ui/loading.json", [](nlohmann::json& layout) {
        ui_test::Element(layout, "Subtitle")["text"] = "Warming up the servos...";
        ui_test::Element(layout, "Bar Frame")["at"] = {0, -300};
    });
    WholeGame game;
    game.content = content::RegisterAll(game.world(), data.path());
    game.world().LoadScene(0);
    game.tw.Step(2);
    engine::GameObject* subtitle = game.Object("Loading Screen/Subtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->GetComponent<engine::Text>()->text(), "Warming up the servos...");
    // Centred across the 1920 × 1080 screen, 300 below its middle.
    EXPECT_EQ(game.Centre("Loading Screen/Bar Frame"), engine::Vec2(960.0f, 240.0f));
}
