// The real tutorial (classic level 0, variant 0 of the game's own content) played through with the robot.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/core/RunInfo.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/Tutorial.h"
#include "game/levels/TutorialPilot.h"
#include "game/shell/GameManager.h"
#include "tests/content/play/RealLevelFixture.h"

namespace voltrun {
namespace {

/// The instructions of the shipped tutorial, in order.
std::vector<std::string> ShippedTexts() {
    // Read straight from the JSON and not through the content loader, so the texts compared later
    // do not depend on the code under test. A missing key makes at() throw, which fails the test.
    std::ifstream in(engine::Paths::GameDataDir() / "tutorial.json");
    const nlohmann::json tutorial = nlohmann::json::parse(in);
    std::vector<std::string> texts;
    for (const auto& step : tutorial.at("steps")) texts.push_back(step.at("text"));
    return texts;
}

class TutorialPlaythroughTest : public RealLevelTest {
  protected:
    /// Starts the game at the tutorial, as a new player's level 0, variant 0.
    Tutorial& Launch() {
        // A failed lookup below throws, because GoogleTest's ASSERT macros work only in functions
        // returning void and this one returns a reference.
        StartLevel("classic:0:0");
        tw.Step(); // the tutorial's first frame
        auto* tutorial = world().FindComponent<Tutorial>();
        if (!tutorial) throw std::runtime_error("no tutorial in level 0, variant 0");
        return *tutorial;
    }

    // Gives the pilot one turn at the scripted input. The loops below call it right before each
    // step, so that the coming frame plays what it entered. It returns false once the world holds
    // no tutorial.
    bool Drive() {
        return TutorialPilot::DriveTutorial(world(), RobotObject().transform(), modules.input().scripted());
    }
};

} // namespace

TEST_F(TutorialPlaythroughTest, ThePilotPlaysEveryStepWithTheRobotThenGoesOnToVariantTwo) {
    Tutorial& tutorial = Launch();
    const std::vector<std::string> shipped = ShippedTexts();
    ASSERT_GE(shipped.size(), 2u);
    ASSERT_NE(tutorial.tutorialText, nullptr);
    EXPECT_EQ(tutorial.tutorialText->text(), shipped[0]);
    EXPECT_FALSE(tutorial.nextLevelButton->activeSelf());

    // Both lists start with the opening step, so the loop has to record only changes.
    std::vector<int> stepsSeen{tutorial.currTutorialIndex};
    std::vector<std::string> textsSeen{tutorial.tutorialText->text()};
    // Two minutes of play is far more than the course needs.
    int frame = 0;
    // The limit is 7200 frames, 120 seconds at 60 frames a second. It keeps a stuck pilot from
    // hanging the test.
    for (; frame < 120 * 60 && !tutorial.IsDone(); ++frame) {
        ASSERT_TRUE(Drive());
        tw.Step();
        if (tutorial.currTutorialIndex != stepsSeen.back()) {
            stepsSeen.push_back(tutorial.currTutorialIndex);
            textsSeen.push_back(tutorial.tutorialText->text());
        }
    }
    ASSERT_TRUE(tutorial.IsDone()) << "stuck at step " << tutorial.currTutorialIndex << " box "
                                   << tutorial.currBoxIndex;
    std::vector<int> inOrder;
    for (std::size_t i = 0; i < shipped.size(); ++i) inOrder.push_back(static_cast<int>(i));
    // A skipped, repeated or reversed step would show up here: three steps must give exactly 0, 1,
    // 2. The index must also stay on the last step when the tutorial is done, or a further entry
    // would be recorded.
    EXPECT_EQ(stepsSeen, inOrder);
    EXPECT_EQ(textsSeen, shipped);
    EXPECT_TRUE(log().Contains("Hit Shootable"));
    EXPECT_TRUE(log().Contains("Hit Player"));
    EXPECT_EQ(log().Count("Tutorial Done"), 1);
    EXPECT_EQ(engine::RunInfo::texts().at("tutorial"), "done");
    EXPECT_TRUE(tutorial.nextLevelButton->activeInHierarchy());
    auto* gm = world().FindComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    // Finishing the last step must not change the level by itself; the variant is still 0 until
    // the button is taken.
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 0);

    // The pilot reads the last instruction, then takes the next-level button like a player.
    const int loads = world().sceneLoadCount();
    // Waits at most 300 frames, five seconds, and stops at the first scene load so that the count
    // below can be exact.
    for (int i = 0; i < 5 * 60 && world().sceneLoadCount() == loads; ++i) {
        Drive();
        tw.Step();
    }
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(gm->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(gm->CurrLevelIndex(), 0);
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 2);
    // The tutorial reference from the launch must not be used from here on: its object is gone
    // from the world, as the next check shows.
    tw.Step(2);
    EXPECT_EQ(world().FindComponent<Tutorial>(), nullptr) << "variant 2 is a plain level";
    EXPECT_FALSE(Drive());
    // Counts the frames of the first loop only, without the way to the next level: 1800 frames
    // would print as 30.0 s.
    std::printf("tutorial played through in %d frames (%.1f s of game time)\n", frame, frame / 60.0);
}

TEST_F(TutorialPlaythroughTest, TheTutorialRunsInsideAClassicLevelWithItsCountdownAndClock) {
    Launch();
    auto* lm = dynamic_cast<ClassicLevelManager*>(level);
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(lm->IsCountingDown());
    // Four seconds must be enough for the countdown to end and for the level's clock to pass half
    // a second.
    tw.Simulate(4.0f);
    EXPECT_FALSE(lm->IsCountingDown());
    EXPECT_GT(lm->TotalTime(), 0.5f);
    EXPECT_FALSE(lm->IsGameOver()) << "no enemies, so no ending of its own";
    EXPECT_EQ(lm->CurrZombiesSpawned(), 0);
}

} // namespace voltrun
