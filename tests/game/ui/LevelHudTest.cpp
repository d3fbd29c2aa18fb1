/*
 * Checks the interface inside a level without an arena or bots. Classic and Survival choose a
 * level through the game manager and then create the bare level, whose builder fills the hud
 * record and wires the same pieces into the level manager. The tests pass the count-down, act
 * through buttons, the back key or the manager, and compare the panels, texts and time scale with
 * what the run should have produced. The last test also reads the save file back from disk.
 */
#include <string>

#include "engine/input/ScriptedInput.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveRecordCodec.h"
#include "game/ui/UINavigation.h"
#include "tests/game/ui/HudScene.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/AllocCounter.h"

namespace {

using menu_test::TestClassicLevel;

class LevelHudTest : public menu_test::MenuTest {
  protected:
    // Filled when Classic or Survival builds the level and empty before that. It points at objects
    // of the scene, so it is not to be used once the test has left the level.
    content::LevelHud hud;
    LevelManagerBase* manager = nullptr;

    // The level is chosen before its manager is created, and the second step gives the new manager
    // a frame to run before a test looks at it.
    void Classic() {
        gm->LoadLevel(LevelType::Classic, 0, 0);
        tw.Step();
        manager = world().Instantiate(menu_test::ClassicEssentials(&hud)).GetComponent<LevelManagerBase>();
        tw.Step();
    }
    void Survival() {
        gm->LoadLevel(LevelType::Survival, 1);
        tw.Step();
        manager = world().Instantiate(menu_test::SurvivalEssentials(&hud)).GetComponent<LevelManagerBase>();
        tw.Step();
    }
    // Also checks the count-down panel itself: it must be up at the start and gone as soon as the
    // count has ended.
    void PastCountdown() {
        ASSERT_TRUE(hud.startGamePanel->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return !manager->IsCountingDown(); }, 5.0f));
        EXPECT_FALSE(hud.startGamePanel->activeSelf());
    }
    void Back() {
        input.scripted().TapBack();
        tw.Step();
        tw.Step();
    }
    // This overload hides the inherited Tap, so the call has to name the base class.
    void Tap(engine::Button* b) { MenuTest::Tap(b->gameObject()); }
};

} // namespace

TEST_F(LevelHudTest, TheLevelManagerGetsEveryPieceOfTheInterface) {
    Classic();
    // The cast holds because Classic always creates a manager derived from this type.
    auto& classic = *static_cast<ClassicLevelManager*>(manager);
    // The pieces have different types, so they are compared as plain addresses in one list.
    for (const void* piece :
         {(const void*)manager->startGamePanel, (const void*)manager->countdownText,
          (const void*)manager->mainOptionsUI, (const void*)manager->victoryOptionsUI,
          (const void*)manager->gameOverOptionsUI, (const void*)manager->zombieHealthBarImage,
          (const void*)classic.timerText, (const void*)classic.playerTimeText, (const void*)classic.goldTimeText,
          (const void*)classic.bronzeTargetTimeText, (const void*)classic.goldStarPanel,
          (const void*)classic.noWinPanel, (const void*)classic.nextLevelButton})
        EXPECT_NE(piece, nullptr);
    EXPECT_EQ(manager->xpText->text(), "0 | 100");
    // The bare level sets 60 for each variant. Silver shows it unchanged, and gold shows three
    // quarters of it, 45.
    EXPECT_EQ(classic.silverTargetTimeText->text(), "01:00");
    EXPECT_EQ(classic.goldTargetTimeText->text(), "00:45");
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1); // only the missing enemy layout of this bare level
}

TEST_F(LevelHudTest, TheBackKeyPausesAndResumesAndThePanelButtonsLeave) {
    Classic();
    PastCountdown();
    Back();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(hud.pausePanel->activeSelf());
    EXPECT_FALSE(hud.mainOptionsUI->activeSelf());
    // Thirty frames pass with the time scale at 0, and the level's clock must not move.
    const float clock = manager->TotalTime();
    tw.Step(30);
    EXPECT_FLOAT_EQ(manager->TotalTime(), clock);
    Back(); // on the pause panel the key resumes
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(hud.pausePanel->activeSelf());
    EXPECT_TRUE(hud.mainOptionsUI->activeSelf());
    EXPECT_TRUE(world().neverSleep());

    // Pauses a second time, now by the on-screen button, which must lead to the same state as the
    // key.
    Tap(hud.pauseButton);
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(hud.pausePanel->activeSelf());
    Tap(hud.pauseMenuButton);
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(LevelHudTest, SendingTheAppAwayPausesThePlay) {
    Classic();
    PastCountdown();
    world().AppPause(true);
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_TRUE(hud.pausePanel->activeSelf());
    // Coming back to the app does not resume the play; the time stands still until the player
    // taps.
    world().AppPause(false);
    EXPECT_EQ(world().timeScale(), 0.0f);
    Tap(hud.resumeButton);
    EXPECT_EQ(world().timeScale(), 1.0f);
}

TEST_F(LevelHudTest, VictoryShowsTheMedalTheTimeTheXpAndTheNextLevel) {
    Classic();
    PastCountdown();
    auto* level = static_cast<TestClassicLevel*>(manager);
    // 40.5 is under the gold target of 45, and the text drops the half second. The time is set
    // right before the victory so that the steps of the count-down do not matter.
    level->SetPlayTime(40.5f);
    level->Victory();
    tw.Simulate(2.5f);
    EXPECT_TRUE(hud.victoryOptionsUI->activeSelf());
    EXPECT_FALSE(hud.mainOptionsUI->activeSelf());
    EXPECT_TRUE(level->goldStarPanel->activeSelf());
    EXPECT_FALSE(level->silverStarPanel->activeSelf());
    EXPECT_EQ(level->playerTimeText->text(), "00:40");
    EXPECT_TRUE(level->nextLevelButton->activeSelf());
    // The XP block sits on the victory panel and shows the award: Gold doubles 100 XP, two XP levels of 100
    // each at once, so the bar starts level 2 (cap 120) empty.
    EXPECT_TRUE(hud.xpBar->gameObject().activeInHierarchy());
    EXPECT_TRUE(hud.tripleXpButton->gameObject().activeInHierarchy());
    EXPECT_EQ(hud.xpText->text(), "0 | 120");
    EXPECT_EQ(hud.upgradesAvailableText->text(), "2");
    // Keys start on the next-level button; the back key leaves for the menu.
    EXPECT_EQ(ui.eventSystem().firstSelected(), static_cast<engine::Selectable*>(hud.nextLevelButton));
    // After a victory the back key leaves the level, whereas during play it pauses.
    Back();
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(LevelHudTest, ASlowRunShowsTooSlowWithoutTheOffer) {
    Classic();
    PastCountdown();
    auto* level = static_cast<TestClassicLevel*>(manager);
    // 95 is well past the silver target of 60 and earns no medal at all, so neither the next level
    // nor the tripling is offered.
    level->SetPlayTime(95.0f);
    level->Victory();
    tw.Step();
    EXPECT_TRUE(level->noWinPanel->activeSelf());
    EXPECT_FALSE(level->nextLevelButton->activeSelf());
    EXPECT_FALSE(hud.tripleXpButton->gameObject().activeSelf());
}

TEST_F(LevelHudTest, GameOverTakesTheXpBlockAndRestarts) {
    Classic();
    PastCountdown();
    manager->PlayerDied();
    tw.Step();
    EXPECT_TRUE(hud.gameOverOptionsUI->activeSelf());
    EXPECT_TRUE(hud.xpBar->gameObject().activeInHierarchy());
    // There is one XP block for both end screens. It hangs under the panel that is shown, here the
    // game-over one.
    EXPECT_TRUE(hud.xpBar->transform().IsChildOf(hud.gameOverOptionsUI->transform()));
    // A restart loads the same scene again, so the scene index would not show it; the number of
    // loads does.
    const int loads = world().sceneLoadCount();
    Tap(hud.endRestartButtons[1]);
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
}

TEST_F(LevelHudTest, TheSurvivalEndScreenShowsTheRunTheBestsAndTheScore) {
    // Stored before the level starts, for the level index 1 that Survival loads: 30 scrapped and
    // wave 4 are the bests expected on the end screen.
    pd->AddSurvivalLevelData(1, 30, 4);
    Survival();
    PastCountdown();
    auto& survival = *static_cast<SurvivalLevelManager*>(manager);
    tw.Step();
    EXPECT_EQ(survival.waveText->text(), "Wave - 1");
    // The bare level gives a wave 30 seconds, and so soon after the count-down the full time is
    // still on show.
    EXPECT_EQ(survival.timerText->text(), "00:30");
    manager->PlayerDied();
    tw.Step();
    EXPECT_TRUE(hud.gameOverOptionsUI->activeSelf());
    EXPECT_EQ(survival.endScrappedText->text(), "0");
    EXPECT_EQ(survival.endWaveLevelText->text(), "1");
    EXPECT_EQ(survival.bestScrappedText->text(), "30");
    EXPECT_EQ(survival.bestWaveLevelText->text(), "4");
    EXPECT_EQ(survival.scoreText->text(), "0");
    Tap(hud.leaderboardButton); // signed out: the notice
    EXPECT_TRUE(survival.signedOutPanel->activeSelf());
}

TEST_F(LevelHudTest, SteadyPlayAndAPauseAllocateNothingPerFrame) {
    Classic();
    PastCountdown();
    tw.Step(30); // warm-up: the texts reach their sizes
    // Counting starts after the warm-up, because texts may allocate while they grow. Tapping pause
    // and the frames right after it are left out for the same reason.
    voltrun::AllocCounter::Start();
    tw.Step(300);
    const auto playing = voltrun::AllocCounter::Stop();
    Tap(hud.pauseButton);
    tw.Step(5);
    voltrun::AllocCounter::Start();
    tw.Step(120);
    const auto paused = voltrun::AllocCounter::Stop();
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(hud.pausePanel->activeSelf());
}

// The award of a win that does not better the medal (a new player holds Gold on variant 0 already), and the
// advert's tripling of it, are in the save file as soon as they are shown.
TEST_F(LevelHudTest, TheAwardAndItsTripledBonusAreSavedAsTheyAreShown) {
    // Reads and decodes the file anew at each call, so a comparison sees what is on disk and not
    // what the game holds in memory.
    const auto saved = [&] {
        return SaveRecordCodec::Decode(SaveFile::Read(tw.dataDir() / (menu_test::ProgressConfig().localSaveFileName + ".dat")));
    };
    Classic();
    PastCountdown();
    auto* level = static_cast<TestClassicLevel*>(manager);
    level->SetPlayTime(40.5f);
    level->Victory();
    // A single step is enough: the award must be on disk without waiting for the end screen to
    // play out.
    tw.Step();
    const DataObject won = saved();
    EXPECT_EQ(won.currXPLevel, 2); // Gold doubles 100 XP: two XP levels of 100 at once
    EXPECT_EQ(won.playerXP, 0);
    EXPECT_EQ(won.upgradesAvailable, 2);

    manager->TripleXp(true);
    // No step lies between the tripling and this check, so the call itself must have saved. The
    // complete record is compared, not just the XP.
    EXPECT_EQ(saved(), pd->data());
    // The tripled award must lift the player beyond XP level 2, which the win alone had reached.
    EXPECT_GT(pd->GetXPLevelIndex(), won.currXPLevel);
}
