/*
 * Plays the tutorial level in a test world built from the game's data files, and checks the new
 * player's record, the course itself and the level manager running around it. The fixture
 * registers the modules and scenes first, then adds the managers, and raises the initialise event
 * last. Launch loads level 0 through GameManager and steps the world before it looks for the
 * Tutorial component. In the playthrough, the pilot is handed the scripted input before each step,
 * and progress is read back from the Tutorial's public fields, the log and RunInfo.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/LevelTables.h"
#include "content/SkinTable.h"
#include "content/tutorial/TutorialContent.h"
#include "content/tutorial/TutorialScene.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/RunInfo.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/Tutorial.h"
#include "game/levels/TutorialPilot.h"
#include "game/player/Player.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataConfig.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

namespace {

// The scene is registered under this number and levelData refers to it, so both must use the same
// value for LoadLevel to reach the tutorial.
constexpr int TUTORIAL_SCENE = 2;

/// The game's managers with a new player's record, and the tutorial scene as the classic scene of level 0.
class TutorialPlaythroughTest : public ::testing::Test {
  protected:
    // The modules outlive the world (declared before it).
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::AnimationModule animation;
    voltrun::TestWorld tw;
    // The build callback of the tutorial scene reaches this through the fixture, so it must be set
    // before that scene is loaded and must live as long as it can be loaded.
    std::unique_ptr<content::TutorialScene> scene;
    GameManager* gm = nullptr;
    PlayerData* pd = nullptr;

    TutorialPlaythroughTest() {
        engine::Engine& w = tw.world();
        w.AddModule(&input);
        w.AddModule(&physics);
        w.AddModule(&animation);
        const auto data = engine::Paths::GameDataDir();
        scene = std::make_unique<content::TutorialScene>(content::LevelTables::FromFile(data / "levels.json"),
                                                         content::SkinTable::FromFile(data / "skins.json"), data);
        // Scenes 1 and 3 have empty builders: they only give their numbers something to load,
        // while scene 2 builds real content.
        w.scenes().Register(1, "Main Menu", [](engine::Engine&) {});
        w.scenes().Register(TUTORIAL_SCENE, "Tutorial", [this](engine::Engine& world) { scene->Build(world); });
        w.scenes().Register(3, "Level 1", [](engine::Engine&) {});

        engine::GameObject& managers = w.CreateObject("Managers");
        gm = &managers.AddComponent<GameManager>();
        // The scene numbers here must be registered above: level 0 uses scene 2 and level 1 uses
        // scene 3.
        gm->levelData = {{0, TUTORIAL_SCENE, TUTORIAL_SCENE}, {1, 3, 3}};
        PlayerDataConfig config = PlayerDataConfig::Load(data / "progress.json");
        config.debugMode = true; // a new player's record, nothing written
        config.debugLevelsUnlocked = 0;
        pd = &managers.AddComponent<PlayerData>(config);
        // An event reaches only the handlers that exist when it is raised, so this comes after
        // both managers have been added.
        LoadingScreen::onInitialize.Raise();
    }
    // Objects go first, while the modules they may use are still registered. The modules then
    // leave in the reverse of the order in which they were added.
    ~TutorialPlaythroughTest() override {
        tw.world().DestroyAllObjects();
        tw.world().RemoveModule(&animation);
        tw.world().RemoveModule(&physics);
        tw.world().RemoveModule(&input);
    }

    /// Starts classic level 0, variant 0, as the level button of the menu does, and waits for the tutorial.
    Tutorial& Launch() {
        gm->LoadLevel(LevelType::Classic, 0, 0);
        // Two frames pass between asking for the level and looking for its Tutorial; a load that
        // took longer would end in the exception below.
        tw.Step(2);
        auto* tutorial = tw.world().FindComponent<Tutorial>();
        // GoogleTest's fatal assertions work only in functions returning void, so a missing
        // component is reported by throwing, which fails the running test.
        if (!tutorial) throw std::runtime_error("no tutorial in level 0, variant 0");
        return *tutorial;
    }

    engine::Transform& Robot() {
        // Looked up again on each call, so the playthrough can go on calling it after the next
        // variant has loaded without holding a reference from the earlier scene.
        engine::GameObject* robot = tw.world().FindWithTag("Player");
        if (!robot) throw std::runtime_error("no robot");
        return robot->transform();
    }
};

} // namespace

TEST_F(TutorialPlaythroughTest, ANewPlayerFindsTheTutorialAlreadyGoldWithTheNextVariantOpen) {
    EXPECT_EQ(pd->GetLevelWinType(0, 0), LevelWinType::Gold);
    EXPECT_TRUE(pd->CheckLevelVariantUnlocked(0, 0));
    EXPECT_TRUE(pd->CheckLevelVariantUnlocked(0, 2));
    // Variant numbers are not consecutive: 2 follows 0, and the playthrough below ends on that
    // same jump.
    EXPECT_EQ(ClassicLevelManager::NextVariant(0), 2);
}

TEST_F(TutorialPlaythroughTest, ThePilotPlaysEveryStepWithTheRobotThenGoesOnToVariantTwo) {
    Tutorial& tutorial = Launch();
    const auto& steps = scene->tutorial().tables().steps;
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(tutorial.tutorialText, nullptr);
    EXPECT_EQ(tutorial.tutorialText->text(), steps[0].text);
    EXPECT_FALSE(tutorial.nextLevelButton->activeSelf());

    // Both lists start with the step already showing, since the loop records only changes. With
    // three steps, stepsSeen would start as {0} and should end as {0, 1, 2}.
    std::vector<int> stepsSeen{tutorial.currTutorialIndex};
    std::vector<std::string> textsSeen{tutorial.tutorialText->text()};
    // Two minutes of play is far more than the course needs.
    int frame = 0;
    for (; frame < 120 * 60 && !tutorial.IsDone(); ++frame) {
        // The pilot acts before the step, so its input is in place when the frame runs. A false
        // return fails the test here, but is the expected answer at the end, once no tutorial is
        // left.
        ASSERT_TRUE(TutorialPilot::DriveTutorial(tw.world(), Robot(), input.scripted()));
        tw.Step();
        // A step that lasts hundreds of frames adds one entry, while a skipped or repeated step
        // leaves a list that differs from the expected order. The text is taken in the same frame,
        // so it must change together with the index.
        if (tutorial.currTutorialIndex != stepsSeen.back()) {
            stepsSeen.push_back(tutorial.currTutorialIndex);
            textsSeen.push_back(tutorial.tutorialText->text());
        }
    }
    ASSERT_TRUE(tutorial.IsDone()) << "stuck at step " << tutorial.currTutorialIndex << " box "
                                   << tutorial.currBoxIndex;
    std::vector<int> inOrder;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        inOrder.push_back(static_cast<int>(i));
        texts.push_back(steps[i].text);
    }
    // The frame that finishes the tutorial is recorded too, so this also requires the index to
    // stay on the last step instead of moving past it.
    EXPECT_EQ(stepsSeen, inOrder);
    EXPECT_EQ(textsSeen, texts);
    EXPECT_TRUE(tw.log().Contains("Hit Shootable"));
    EXPECT_TRUE(tw.log().Contains("Hit Player"));
    EXPECT_EQ(tw.log().Count("Tutorial Done"), 1);
    EXPECT_EQ(engine::RunInfo::texts().at("tutorial"), "done");
    EXPECT_TRUE(tutorial.nextLevelButton->activeInHierarchy());
    // Finishing the course does not change the variant; that happens only when the next-level
    // button is taken.
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 0);

    // The pilot reads the last instruction, then takes the next-level button like a player.
    const int loads = tw.world().sceneLoadCount();
    // Stops at the first scene load or after 300 frames. From that load on, the tutorial reference
    // belongs to the scene left behind, so nothing below may use it.
    for (int i = 0; i < 5 * 60 && tw.world().sceneLoadCount() == loads; ++i) {
        TutorialPilot::DriveTutorial(tw.world(), Robot(), input.scripted());
        tw.Step();
    }
    EXPECT_EQ(tw.world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(gm->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(gm->CurrLevelIndex(), 0);
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 2);
    EXPECT_EQ(tw.world().FindComponent<Tutorial>(), nullptr) << "variant 2 is a plain level";
    EXPECT_FALSE(TutorialPilot::DriveTutorial(tw.world(), Robot(), input.scripted()));
    std::printf("tutorial played through in %d frames (%.1f s of game time)\n", frame, frame / 60.0);
}

TEST_F(TutorialPlaythroughTest, TheTutorialRunsInsideAClassicLevelWithItsCountdownAndClock) {
    Launch();
    engine::GameObject* lmObject = tw.world().FindWithTag("Level Manager");
    ASSERT_NE(lmObject, nullptr);
    auto* lm = lmObject->GetComponent<ClassicLevelManager>();
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(lm->IsCountingDown());
    // If the clock starts only when the countdown ends, these four seconds leave the countdown
    // less than 3.5, because more than 0.5 must be on the clock afterwards.
    tw.Simulate(4.0f);
    EXPECT_FALSE(lm->IsCountingDown());
    EXPECT_GT(lm->TotalTime(), 0.5f);
    EXPECT_FALSE(lm->IsGameOver()) << "no enemies, so no ending of its own";
    EXPECT_EQ(lm->CurrZombiesSpawned(), 0);
}
