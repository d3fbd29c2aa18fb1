// The start-up screen built from its layout.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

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
