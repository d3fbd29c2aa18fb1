/*
 * Plays one round trip through the headless game: from the menu into a classic level, out through
 * the pause panel, and in again by keyboard. Apart from the first scene load, the test changes
 * scenes only by tapping named elements or pressing keys. After each such input, StepUntil() runs
 * frames until the expected state appears or its limit is reached.
 */
#include <string>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/shell/GameManager.h"
#include "tests/support/TestWorld.h"

namespace {

// The whole game headless, driven only through the interface's own pointer path.
class MenuToLevel : public ::testing::Test {
  protected:
    voltrun::TestWorld tw;
    std::unique_ptr<content::GameModules> modules;

    void SetUp() override {
        modules = std::make_unique<content::GameModules>(tw.world());
        content::RegisterAll(tw.world());
    }
    void TearDown() override { modules.reset(); }

    engine::Engine& world() { return tw.world(); }
    // The condition is tested before each frame, so one that already holds costs no step, and once
    // more at the end to count the last frame.
    bool StepUntil(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i) tw.Step();
        return done();
    }
    // A tap at the centre of the first active element with one of the names.
    bool Tap(std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (engine::GameObject* o = world().Find(name))
                if (auto* rt = o->GetComponent<engine::RectTransform>()) {
                    modules->ui().Tap(rt->screenRect().center());
                    tw.Step();
                    return true;
                }
        // Reached only when none of the alternative names could be tapped; the false result lets
        // the caller's ASSERT_TRUE end the test.
        ADD_FAILURE() << "nothing to tap: " << *names.begin();
        return false;
    }
};

} // namespace

TEST_F(MenuToLevel, ClicksFromTheMenuIntoAClassicLevelAndBack) {
    world().LoadScene(0);
    ASSERT_TRUE(tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900));
    tw.Step(5);
    ASSERT_NE(world().Find("Home Screen"), nullptr);

    ASSERT_TRUE(Tap({"Classic Button"}));
    tw.Step();
    ASSERT_NE(world().Find("Classic Screen"), nullptr);
    EXPECT_EQ(world().Find("Home Screen"), nullptr); // hidden
    ASSERT_TRUE(Tap({"Level 1 Stage 1 Button"}));
    ASSERT_TRUE(StepUntil([&] { return world().activeSceneIndex() != 1; }));
    tw.Step(2);
    EXPECT_EQ(GameManager::instance->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(GameManager::instance->CurrLevelIndex(), 0);
    // Names count from 1 and indices from 0, so Level 1 Stage 1 is level 0, variant 0.
    EXPECT_EQ(GameManager::instance->CurrLevelVariantIndex(), 0);
    ClassicLevelManager* level = world().FindComponent<ClassicLevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !level->IsCountingDown(); }, 400));

    ASSERT_TRUE(Tap({"Pause Button"}));
    // Game time now stands still, yet the next tap and the scene change must still work.
    EXPECT_EQ(world().timeScale(), 0.0f);
    ASSERT_TRUE(Tap({"Main Menu Button", "Menu Button"}));
    ASSERT_TRUE(StepUntil([&] { return world().activeSceneIndex() == 1; }));
    tw.Step(3);
    EXPECT_NE(world().Find("Home Screen"), nullptr);
    // Leaving a paused level must restore the time scale, or the menu would stay frozen.
    EXPECT_EQ(world().timeScale(), 1.0f);

    // And the keyboard way: Tab to the first button, Enter twice, into the same level again.
    engine::InputModule& input = modules->input();
    auto key = [&](engine::KeyCode k) {
        input.SetKey(k, true);
        tw.Step();
        input.SetKey(k, false);
        tw.Step();
    };
    key(engine::KeyCode::Tab);
    key(engine::KeyCode::Enter);
    tw.Step(2);
    // No Tab comes before this Enter, so the classic screen must already have its first level
    // button selected.
    key(engine::KeyCode::Enter);
    ASSERT_TRUE(StepUntil([&] { return world().activeSceneIndex() != 1; }));
    EXPECT_EQ(GameManager::instance->CurrLevelVariantIndex(), 0);
}
