/*
 * Checks scene loading, where a scene is a registered function that fills the world and a load
 * takes effect in a step, not at the call. Recorders in both scenes write to one journal, which
 * shows what was removed, what was made and in what order. What survived is seen from its missing
 * entries.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Journal = std::vector<std::string>;

class Scenes : public ::testing::Test {
protected:
    // Declared before tw so that it is destroyed later, since recorders still write while the
    // world is torn down.
    Journal j;
    voltrun::TestWorld tw;
    Engine& world() { return tw.world(); }
    LogCapture& log() { return tw.log(); }
    void SetUp() override {
        world().scenes().Register(0, "Start", [this](Engine& w) {
            GameObject& keep = w.CreateObject("Keeper");
            keep.AddComponent<voltrun::Recorder>(&j);
            w.DontDestroyOnLoad(keep);
            w.CreateObject("Temp").AddComponent<voltrun::Recorder>(&j);
        });
        world().scenes().Register(1, "Menu", [this](Engine& w) { w.CreateObject("MenuThing").AddComponent<voltrun::Recorder>(&j); });
    }
};

TEST_F(Scenes, LoadingReplacesTheSceneAtTheEndOfTheFrameKeepingOnlySurvivors) {
    world().LoadScene(0);
    // The request alone changes nothing: -1 means that no scene is active yet.
    EXPECT_EQ(world().activeSceneIndex(), -1);
    tw.Step();
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_EQ(j, (Journal{"Keeper:Create", "Keeper:Enable", "Temp:Create", "Temp:Enable"}));
    // Lets the new objects have their first frame now, so its entries are cleared with the rest.
    tw.Step();
    j.clear();
    world().LoadScene(1);
    tw.Step();
    EXPECT_EQ(j, (Journal{"Temp:Disable", "Temp:Destroy", "MenuThing:Create", "MenuThing:Enable"}));
    EXPECT_NE(world().Find("Keeper"), nullptr);
    EXPECT_EQ(world().Find("Temp"), nullptr);
    EXPECT_EQ(world().activeSceneName(), "Menu");
}

TEST_F(Scenes, BackgroundLoadIsHeldUntilActivationIsAllowed) {
    world().LoadScene(0);
    tw.Step();
    AsyncOperation& op = world().LoadSceneAsync(1);
    // Set before the next step, which could otherwise activate the scene.
    op.allowSceneActivation = false;
    tw.Step(10);
    // A held load waits at 0.9; the rest comes with activation.
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(world().activeSceneIndex(), 0);
    op.allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndIgnored) {
    world().LoadScene(0);
    tw.Step();
    world().LoadScene(42);
    tw.Step();
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Scene with build index 42 couldn't be loaded"));
}
