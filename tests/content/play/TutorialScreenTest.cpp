// What the real tutorial shows on screen while it is played.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/Tutorial.h"
#include "tests/content/play/RealLevelFixture.h"

namespace voltrun {
namespace {

using TutorialScreenTest = RealLevelTest;

// The tutorial takes the place of classic level 0's first variant; it is not raced and has no enemies, so its
// screen shows neither a clock against that variant's medal times nor an enemy count of "0 | 0".
TEST_F(TutorialScreenTest, TheTutorialShowsNoClockAndNoEnemyBar) {
    StartLevel("tutorial");
    ASSERT_NE(world().FindComponent<Tutorial>(), nullptr);
    PastCountdown();
    tw.Simulate(2.0f);
    auto* classic = dynamic_cast<ClassicLevelManager*>(level);
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(classic->timerText, nullptr);
    EXPECT_FALSE(classic->timerText->gameObject().activeInHierarchy()) << classic->timerText->text();
    EXPECT_FALSE(classic->goldTargetTimeText->gameObject().activeInHierarchy());
    EXPECT_FALSE(level->zombieHealthText->gameObject().activeInHierarchy()) << level->zombieHealthText->text();

    std::vector<engine::Text*> texts;
    world().FindComponents(texts);
    for (const engine::Text* text : texts) {
        if (!text->gameObject().activeInHierarchy()) continue;
        EXPECT_NE(text->text(), "BOTS") << text->gameObject().name();
        EXPECT_NE(text->text(), "TIME") << text->gameObject().name();
    }
    EXPECT_TRUE(level->mainOptionsUI->activeInHierarchy()) << "the rest of the in-play interface stays";
}

// A plain classic level keeps both, and its clock runs with the play time.
TEST_F(TutorialScreenTest, AClassicLevelShowsItsRunningClockAndEnemyBar) {
    StartLevel("classic:0:2");
    PastCountdown();
    RobotHealth().currHealth = 1000000; // the run must go on while the clock is read
    auto* classic = dynamic_cast<ClassicLevelManager*>(level);
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(classic->timerText->gameObject().activeInHierarchy());
    EXPECT_TRUE(level->zombieHealthText->gameObject().activeInHierarchy());
    tw.Simulate(3.5f);
    EXPECT_EQ(classic->timerText->text(), "00:03");
    tw.Simulate(4.0f);
    EXPECT_EQ(classic->timerText->text(), "00:07");
}

} // namespace
} // namespace voltrun
