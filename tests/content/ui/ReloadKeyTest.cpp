#include <gtest/gtest.h>

#include <string>

#include "content/ReloadKey.h"
#include "engine/core/RunInfo.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/render/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderResource.h"
#include "engine/ui/Text.h"
#include "tests/content/ui/DataCopy.h"
#include "tests/content/ui/WholeGame.h"

using ui_test::DataCopy;
using ui_test::WholeGame;

namespace {

// The whole game on a copy of the data, with the reload key in its frame loop.
class ReloadKeyGame : public ::testing::Test {
  protected:
    DataCopy data;
    WholeGame game;
    std::unique_ptr<content::ReloadKey> key;

    void SetUp() override {
        game.ReachMenu(data.path());
        key = std::make_unique<content::ReloadKey>(game.modules->input(), data.path(), game.content);
        game.world().AddModule(key.get());
    }
    void TearDown() override { game.world().RemoveModule(key.get()); }

    void PressF5() {
        game.modules->input().SetKey(engine::KeyCode::F5, true);
        game.tw.Step();
        game.modules->input().SetKey(engine::KeyCode::F5, false);
        game.tw.Step(3);
    }
    bool Logged(const std::string& start) {
        for (const std::string& line : game.tw.log().Texts())
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }
    std::string FirstLevelName() {
        engine::GameObject* name =
            game.Object("Main Menu/Classic Screen/Level Pages/Content/Page 1/Level Card/Level Name");
        EXPECT_NE(name, nullptr);
        return name ? name->GetComponent<engine::Text>()->text() : "";
    }
};

} // namespace

// An edit of a layout, the theme or a level file shows in the running game at F5, without a restart.
TEST_F(ReloadKeyGame, F5ShowsAnEditOfTheLayoutsAndTablesInTheRunningGame) {
    EXPECT_EQ(game.Centre("Classic Button"), engine::Vec2(345.0f, 815.0f));
    EXPECT_EQ(FirstLevelName(), "SCRAPYARD");
    data.Edit("ui/home.json", [](nlohmann::json& layout) {
        ui_test::Element(layout, "Classic Button")["at"] = {445, -265};
    });
    data.Edit("levels/level_0.json", [](nlohmann::json& level) { level["name"] = "Junkyard"; });
    PressF5();
    EXPECT_EQ(game.world().activeSceneIndex(), 1);
    EXPECT_EQ(game.Centre("Classic Button"), engine::Vec2(445.0f, 815.0f));
    EXPECT_EQ(FirstLevelName(), "JUNKYARD");
    EXPECT_TRUE(Logged("Reloaded the game data from "));
}

// A file broken while the game runs is refused at F5: the game keeps what it runs and says why.
TEST_F(ReloadKeyGame, ABrokenFileAtF5KeepsTheRunningDataAndLogsTheRefusal) {
    data.Edit("ui/home.json", [](nlohmann::json& layout) {
        ui_test::Element(layout, "Classic Button")["at"] = {445, -265};
    });
    data.Write("ui/theme.json", "{\"colours\": ");
    PressF5();
    EXPECT_TRUE(Logged("Reload refused, the running data stays: theme.json: not valid JSON"));
    EXPECT_EQ(game.world().activeSceneIndex(), 1);
    EXPECT_EQ(game.Centre("Classic Button"), engine::Vec2(345.0f, 815.0f));
    // The menu still answers, and a scene built later is built from the data that ran.
    game.world().LoadScene(1);
    game.tw.Step(3);
    EXPECT_EQ(game.Centre("Classic Button"), engine::Vec2(345.0f, 815.0f));

    // A table refused the same way.
    data.Edit("progress.json", [](nlohmann::json& t) { t["numLevelVariants"] = 1000000000; });
    PressF5();
    EXPECT_TRUE(Logged("Reload refused, the running data stays: progress configuration: \"numLevelVariants\""));
    EXPECT_EQ(game.world().activeSceneIndex(), 1);
}

// F5 over and over keeps the game's assets flat: each reload's models, meshes, materials and textures take the
// place of the last ones', which are freed once nothing builds from them, so neither the renderer's store nor the
// meshes and textures alive grow.
TEST_F(ReloadKeyGame, RepeatedReloadsKeepTheAssetsFlat) {
    engine::RenderModule* render = game.world().GetModule<engine::RenderModule>();
    ASSERT_NE(render, nullptr);
    const engine::AssetStore& store = render->assets();
    struct Counts {
        int meshes, textures, materials, models, alive;
        bool operator==(const Counts&) const = default;
    };
    auto counts = [&] {
        return Counts{store.meshCount(), store.textureCount(), store.materialCount(), store.modelCount(),
                      engine::RenderResource::liveCount()};
    };
    // The first reload may keep the start's data until the second, while its scene may still run.
    PressF5();
    PressF5();
    const Counts settled = counts();
    for (int i = 0; i < 3; ++i) {
        PressF5();
        const Counts now = counts();
        EXPECT_EQ(now, settled) << "after reload " << i + 3 << ": meshes " << now.meshes << ", textures "
                                << now.textures << ", materials " << now.materials << ", models " << now.models
                                << ", alive " << now.alive << " (were " << settled.meshes << ", " << settled.textures
                                << ", " << settled.materials << ", " << settled.models << ", " << settled.alive << ")";
    }
    EXPECT_EQ(game.world().activeSceneIndex(), 1);
    EXPECT_EQ(FirstLevelName(), "SCRAPYARD");
}

// In a level, F5 builds the level again from the edited files: here, an obstacle moved in the level's layout.
TEST(ReloadKeyInALevel, F5BuildsTheRunningLevelAgainFromTheEditedFiles) {
    DataCopy data;
    WholeGame game;
    engine::RunInfo::SetOption("level", "classic:0:0");
    game.content = content::RegisterAll(game.world(), data.path());
    content::ReloadKey key(game.modules->input(), data.path(), game.content);
    game.world().AddModule(&key);
    game.world().LoadScene(0);
    auto obstacle = [&] { return game.world().Find("Obstacle 0"); };
    ASSERT_TRUE(game.tw.StepUntil([&] { return game.world().activeSceneIndex() == 2 && obstacle(); }, 30.0f));
    EXPECT_FLOAT_EQ(obstacle()->transform().position().x, 3.86f);

    data.Edit("levels/level_0.json", [](nlohmann::json& level) {
        level["arena"]["obstacles"][0]["center"] = {5.0, 5.0};
    });
    game.modules->input().SetKey(engine::KeyCode::F5, true);
    game.tw.Step();
    game.modules->input().SetKey(engine::KeyCode::F5, false);
    ASSERT_TRUE(game.tw.StepUntil([&] { return obstacle() != nullptr; }, 5.0f));
    EXPECT_EQ(game.world().activeSceneIndex(), 2);
    EXPECT_FLOAT_EQ(obstacle()->transform().position().x, 5.0f);
    // The level runs on: its robot is there and the frames go on.
    game.tw.Simulate(2.0f);
    EXPECT_NE(game.world().FindWithTag("Player"), nullptr);
    game.world().RemoveModule(&key);
}
