/*
 * Runs the shared level core through a minimal mode and checks the count-down, pausing, enemy
 * counts, both endings, the XP animation and the advert offer. The fixture registers two empty
 * scenes and the lasting managers; Create then loads a level and builds the manager with its whole
 * user interface, keeping pointers to the widgets for the tests to read. Time moves only when a
 * test steps the world, so frame counts stand for seconds at 60 per second. Player data has to be
 * set before Create, because the starting XP is taken at creation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/RewardedAdvert.h"
#include "game/progress/PlayerData.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// A minimal mode: records the calls of the core and awards a fixed XP at either ending.
class TestLevelManager : public LevelManagerBase {
  public:
    int awakeCalls = 0;
    bool panelShownAtAwake = false;
    int updateCalls = 0;
    int victoryCalls = 0;
    int gameOverCalls = 0;
    std::vector<ZombieType> deaths;
    int award = 0;
    // Set by a test after Create and before the last enemy dies; it makes the victory count as a
    // run without XP.
    bool failRun = false;

    float CountdownLeft() const { return countdownTime; }

  protected:
    void DoAwake() override {
        ++awakeCalls;
        panelShownAtAwake = startGamePanel && startGamePanel->activeSelf();
    }
    void DoUpdate() override { ++updateCalls; }
    void DoVictory() override {
        ++victoryCalls;
        // Clearing the flag and returning before Award leaves the earned XP at 0, and the base
        // then shows neither the XP animation nor the offer.
        if (failRun) {
            canUpdateXp = false;
            return;
        }
        Award();
    }
    void DoEnemyDied(ZombieType zombieType) override {
        deaths.push_back(zombieType);
        // The base has already lowered the living count when this hook runs, so zero means that
        // the enemy just reported was the last one. With two spawned, the first death leaves 1 and
        // the second ends the level.
        if (currZombiesSpawned == 0) Victory();
    }
    void DoGameOver() override {
        ++gameOverCalls;
        Award();
    }

  private:
    // The same amount goes into the level's own total and the player's record. The record changes
    // at once, while the display catches up later through the animation.
    void Award() {
        xpEarned = award;
        if (playerData) playerData->AddPlayerXP(xpEarned);
    }
};

struct StartListener {
    int calls = 0;
    void OnStartGame() { ++calls; }
};

// Holds the answer back, so that a test can decide when and how the advert ends, even after the
// level has been left. A new request replaces the stored callback.
class FakeAdvert : public RewardedAdvert {
  public:
    void ShowDoubleXpAd(Callback callback) override {
        ++requests;
        pending = std::move(callback);
    }
    int requests = 0;
    Callback pending;
};

class LevelManagerTest : public voltrun::WorldTest {
  protected:
    void SetUp() override {
        // Restarting a level is expected to land in scene 2 and the menu button in scene 1; both
        // can be empty because Create supplies the objects.
        for (int i : {1, 2}) world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        // Six entries cover level indices 0 to 5, and 5 is the highest index used by the cap test.
        gm->levelData.assign(6, {0, 2, 2});
        PlayerDataConfig config;
        config.debugMode = true; // a fresh record, nothing written
        config.baseXP = 400;
        config.xpIncreaseFactor = 0.0f; // every XP level's cap is 400
        config.numClassicLevels = 6;
        config.numLevelVariants = 9;
        config.demoLevels.assign(6, 1);
        config.skinsUnlocked.assign(7, 1);
        config.skinUnlockPrices.assign(7, 0);
        pd = &world().CreateObject("Player Data").AddComponent<PlayerData>(config);
        LoadingScreen::onInitialize.Raise();
        // The level core works with the shared instance, so the tests' changes to pd count only if
        // both are the same object.
        ASSERT_EQ(PlayerData::instance, pd);
        // Red at 0 and green at 1 make the bar's colour depend on its fill, so a wrong share also
        // shows up as a wrong colour.
        gradient.SetKeys({{engine::Vec3(1, 0, 0), 0.0f}, {engine::Vec3(0, 1, 0), 1.0f}}, {{1.0f, 0.0f}});
    }
    // The event is static and outlives the fixture, so a listener left in it would be called
    // through a dead pointer by the next test's start.
    void TearDown() override { LevelManagerBase::onStartGame.Unsubscribe<&StartListener::OnStartGame>(&listener); }

    // Loads the level scene for a level index and creates the level manager in it, as the level's spawner does.
    TestLevelManager& Create(int levelIndex = 0, int baseCap = 10, float increase = 0.0f, int award = 100) {
        gm->LoadLevel(LevelType::Classic, levelIndex, 0);
        // The load needs a frame to happen; the manager must be built after it, in the new level
        // scene.
        tw.Step();
        // The builder runs inside Instantiate below. The numbers are copied, while the widget
        // pointers are written through to the fixture, so after a second Create they point at the
        // newest level's widgets.
        engine::Template essentials{"Level Essentials", true, [&, baseCap, increase, award](engine::GameObject& root) {
                                        engine::Engine& w = root.engine();
                                        root.SetTag(std::string(LevelManagerBase::TAG));
                                        auto child = [&](const char* name) -> engine::GameObject& {
                                            return w.CreateObject(name, &root.transform());
                                        };
                                        startPanel = &child("Start Game Panel");
                                        // The panels and the offer button start hidden, so that
                                        // finding one active later proves the manager switched it
                                        // on.
                                        startPanel->SetActive(false);
                                        countdown = &child("Countdown").AddComponent<engine::Text>();
                                        mainUi = &child("Main Options");
                                        victoryUi = &child("Victory Options");
                                        victoryUi->SetActive(false);
                                        gameOverUi = &child("Game Over Options");
                                        gameOverUi->SetActive(false);
                                        xpText = &child("XP Text").AddComponent<engine::Text>();
                                        upgrades = &child("Upgrades").AddComponent<engine::Text>();
                                        xpBar = &child("XP Bar").AddComponent<engine::Image>();
                                        engine::GameObject& tripleObject = child("Triple XP");
                                        tripleXp = &tripleObject.AddComponent<engine::Button>();
                                        tripleObject.SetActive(false);
                                        enemyBar = &child("Enemy Bar").AddComponent<engine::Image>();
                                        enemyText = &child("Enemy Text").AddComponent<engine::Text>();

                                        TestLevelManager& lm = root.AddComponent<TestLevelManager>();
                                        // The widgets are attached after AddComponent, yet the
                                        // manager's preparation fills them before Create returns.
                                        // So that preparation has to run after this builder has
                                        // finished, and moving it into AddComponent would leave it
                                        // with empty references.
                                        lm.startGamePanel = startPanel;
                                        lm.countdownText = countdown;
                                        lm.mainOptionsUI = mainUi;
                                        lm.victoryOptionsUI = victoryUi;
                                        lm.gameOverOptionsUI = gameOverUi;
                                        lm.xpText = xpText;
                                        lm.upgradesAvailableText = upgrades;
                                        lm.xpBar = xpBar;
                                        lm.tripleXpButton = tripleXp;
                                        lm.zombieHealthBarImage = enemyBar;
                                        lm.zombieHealthText = enemyText;
                                        lm.zombieHealthGradient = gradient;
                                        // One field serves twice: it goes in as the base cap and
                                        // is read back after creation as the cap raised for the
                                        // level index.
                                        lm.maxSpawnableEnemies = baseCap;
                                        lm.levelMaxEnemiesIncrease = increase;
                                        lm.award = award;
                                    }};
        engine::GameObject& object = world().Instantiate(essentials);
        // The world owns the object, so the reference lasts until the next scene load, including
        // the one made by another Create.
        return *object.GetComponent<TestLevelManager>();
    }

    // Runs frames until the count-down has ended.
    void PlayPastCountdown(TestLevelManager& lm) {
        // The limit of 400 frames is over twice the 180 or so that the count-down takes, so a
        // count-down that sticks fails the check below instead of hanging the run.
        for (int i = 0; i < 400 && lm.IsCountingDown(); ++i) tw.Step();
        ASSERT_FALSE(lm.IsCountingDown());
    }

    // The XP text each frame until the animation has settled.
    std::vector<std::string> XpTexts(int frames) {
        // The text before the first step is stored too, so the result has one entry more than the
        // frames and its front is the value the animation starts from.
        std::vector<std::string> seen{xpText->text()};
        for (int i = 0; i < frames; ++i) {
            tw.Step();
            seen.push_back(xpText->text());
        }
        return seen;
    }

    // Takes the number before the first space: "350 | 400" gives 350. Other text would make stoi
    // throw.
    static int Shown(const std::string& pair) { return std::stoi(pair.substr(0, pair.find(' '))); }

    GameManager* gm = nullptr;
    PlayerData* pd = nullptr;
    engine::Gradient gradient;
    StartListener listener;
    // The widget pointers from here on are empty until Create has run and do not own what they
    // point to.
    engine::GameObject* startPanel = nullptr;
    engine::Text* countdown = nullptr;
    engine::GameObject* mainUi = nullptr;
    engine::GameObject* victoryUi = nullptr;
    engine::GameObject* gameOverUi = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* upgrades = nullptr;
    engine::Image* xpBar = nullptr;
    engine::Button* tripleXp = nullptr;
    engine::Image* enemyBar = nullptr;
    engine::Text* enemyText = nullptr;
};

} // namespace

TEST_F(LevelManagerTest, TheEnemyCapGrowsWithTheLevelIndex) {
    struct Case {
        int base;
        float increase;
        int level;
        int cap;
    };
    // The increase is multiplied by the level index and a fraction does not lift the cap: 10 + 1.5
    // * 3 = 14.5 gives 14, and 10 + 0.6 * 4 = 12.4 gives 12. Level 0 keeps the base.
    for (const Case c : {Case{10, 1.5f, 3, 14}, Case{10, 1.5f, 0, 10}, Case{10, 0.6f, 4, 12}, Case{7, 0.0f, 5, 7}}) {
        TestLevelManager& lm = Create(c.level, c.base, c.increase);
        EXPECT_EQ(lm.maxSpawnableEnemies, c.cap) << c.level << " " << c.increase;
    }
}

TEST_F(LevelManagerTest, CreationPreparesTheRunBeforeAnyFrame) {
    pd->data().playerXP = 120;
    pd->data().upgradesAvailable = 3;
    // Both settings are put in the state a paused level leaves behind, so the checks below show
    // that a new level resets them itself.
    world().SetTimeScale(0.25f);
    world().SetNeverSleep(false);
    TestLevelManager& lm = Create();
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    EXPECT_TRUE(world().neverSleep());
    EXPECT_EQ(lm.awakeCalls, 1);
    EXPECT_EQ(lm.startingXp, 120);
    EXPECT_EQ(xpText->text(), "120 | 400");
    // 120 of 400 is 0.3.
    EXPECT_FLOAT_EQ(xpBar->fillAmount(), 0.3f);
    EXPECT_EQ(upgrades->text(), "3");
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_EQ(countdown->text(), "3");
    EXPECT_TRUE(lm.IsCountingDown());
}

TEST_F(LevelManagerTest, TheCountdownShowsThreeTwoOneZeroThenStartsTheGame) {
    LevelManagerBase::onStartGame.Subscribe<&StartListener::OnStartGame>(&listener);
    TestLevelManager& lm = Create();
    std::vector<std::string> shown{countdown->text()};
    int framesToStart = 0;
    while (listener.calls == 0 && framesToStart < 400) {
        tw.Step();
        ++framesToStart;
        // Only changes are recorded, so the list holds the order of the numbers and not one entry
        // per frame.
        if (shown.back() != countdown->text()) shown.push_back(countdown->text());
        // The step that raises the event also ends the count-down, so the flag is checked just for
        // the frames before it.
        if (listener.calls == 0) {
            EXPECT_TRUE(lm.IsCountingDown());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(listener.calls, 1);
    // Three seconds of 1/60 s frames, the first taken at creation; the start comes on the step after the
    // value fell below zero.
    EXPECT_NEAR(framesToStart, 180, 1);
    EXPECT_FALSE(lm.IsCountingDown());
    EXPECT_FALSE(startPanel->activeSelf());
    // The start takes up its frame completely: the mode's update and the play clock begin with the
    // next one, which is why 30 further steps give exactly 30 calls and 0.5 s.
    EXPECT_EQ(lm.updateCalls, 0);
    EXPECT_FLOAT_EQ(lm.TotalTime(), 0.0f);

    tw.Step(30);
    EXPECT_EQ(lm.updateCalls, 30);
    EXPECT_NEAR(lm.TotalTime(), 0.5f, 1e-4f);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(LevelManagerTest, PausingFreezesTheCountdownAndTheClock) {
    LevelManagerBase::onStartGame.Subscribe<&StartListener::OnStartGame>(&listener);
    TestLevelManager& lm = Create();
    // One second gone leaves about two on the count-down.
    tw.Step(60);
    lm.Pause();
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f);
    EXPECT_FALSE(world().neverSleep());
    const float left = lm.CountdownLeft();
    const std::string text = countdown->text();
    // Five seconds of frames, well over the two that remain, so a count-down that kept running
    // would have started the game here.
    tw.Step(300);
    EXPECT_FLOAT_EQ(lm.CountdownLeft(), left);
    EXPECT_EQ(countdown->text(), text);
    EXPECT_EQ(listener.calls, 0);

    lm.Continue();
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    EXPECT_TRUE(world().neverSleep());
    // The remaining time is about 120 frames; a few more absorb the rounding at the end without
    // restarting the whole count.
    tw.Step(125);
    EXPECT_EQ(listener.calls, 1);
    // Some play time has to pass first, or a clock standing at zero would look frozen in any case.
    tw.Step(10);
    lm.Pause();
    const float clock = lm.TotalTime();
    tw.Step(60);
    EXPECT_FLOAT_EQ(lm.TotalTime(), clock);
}

TEST_F(LevelManagerTest, TheEnemyBarShowsTheLivingShareOfAllSpawned) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    // One bare object stands in for every enemy, because the counts follow the calls and not the
    // object passed.
    engine::GameObject& enemy = world().CreateObject("Enemy");
    for (int i = 0; i < 12; ++i) lm.EnemySpawned();
    for (int i = 0; i < 9; ++i) lm.EnemyDied(ZombieType::Chaser, enemy);
    EXPECT_EQ(enemyText->text(), "3 | 12");
    // The share is taken from all enemies spawned so far and not from the cap: 3 of 12 gives 0.25.
    EXPECT_FLOAT_EQ(enemyBar->fillAmount(), 0.25f);
    const engine::Vec4 expected = gradient.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(enemyBar->color().r, expected.r);
    EXPECT_FLOAT_EQ(enemyBar->color().g, expected.g);
    EXPECT_EQ(lm.CurrZombiesSpawned(), 3);
    EXPECT_EQ(lm.totalZombiesSpawned, 12);
    EXPECT_EQ(lm.TotalZombiesScrapped(), 9);
    EXPECT_EQ(lm.deaths.size(), 9u);
    EXPECT_EQ(lm.victoryCalls, 0);
}

TEST_F(LevelManagerTest, VictorySwitchesThePanelsAndAnimatesTheAward) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    engine::GameObject& enemy = world().CreateObject("Enemy");
    // Both enemies are reported before the first death. Spawning and killing them one by one would
    // empty the level after the first and win it too early.
    lm.EnemySpawned();
    lm.EnemySpawned();
    lm.EnemyDied(ZombieType::Creeper, enemy);
    lm.EnemyDied(ZombieType::Shooter, enemy);
    EXPECT_EQ(lm.victoryCalls, 1);
    // The flag means that the level has ended, so it is set by a victory as well as by a defeat.
    EXPECT_TRUE(lm.IsGameOver());
    EXPECT_FALSE(mainUi->activeSelf());
    EXPECT_TRUE(victoryUi->activeSelf());
    EXPECT_FALSE(gameOverUi->activeSelf());
    EXPECT_TRUE(tripleXp->gameObject().activeSelf());
    EXPECT_FALSE(world().neverSleep());
    // The logged amounts are the level's award and not the player's total; without tripling the
    // two are equal.
    EXPECT_TRUE(log().Contains("Starting xp: 100"));
    EXPECT_TRUE(log().Contains("Ending xp: 100"));
    // The play clock stops with the level.
    const float clock = lm.TotalTime();
    tw.Step(30);
    EXPECT_FLOAT_EQ(lm.TotalTime(), clock);
}

TEST_F(LevelManagerTest, AFailedRunShowsNoXpAndNoOffer) {
    TestLevelManager& lm = Create();
    lm.failRun = true;
    PlayPastCountdown(lm);
    engine::GameObject& enemy = world().CreateObject("Enemy");
    lm.EnemySpawned();
    lm.EnemyDied(ZombieType::Creeper, enemy);
    EXPECT_TRUE(victoryUi->activeSelf());
    EXPECT_FALSE(tripleXp->gameObject().activeSelf());
    // The skipped award would be logged as 0 if the XP display had run, so this line's absence
    // shows that it was left out.
    EXPECT_FALSE(log().Contains("Starting xp: 0"));
}

TEST_F(LevelManagerTest, TheXpBarWrapsWhenTheAwardPassesALevel) {
    pd->data().playerXP = 350;
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    // 350 + 100 = 450, which is 50 past the cap of 400.
    lm.PlayerDied(); // awards 100: the player reaches the next XP level with 50
    ASSERT_EQ(pd->GetCurrXP(), 50);
    const std::vector<std::string> seen = XpTexts(150);
    // The record already says 50, but the text still holds the old value: the display starts from
    // where it stood and works its way forward.
    ASSERT_EQ(seen.front(), "350 | 400");
    EXPECT_EQ(seen.back(), "50 | 400");
    int wraps = 0;
    int highest = 0;
    // Up to the frame that shows the model's own values, the animation's numbers.
    const std::size_t settled =
        static_cast<std::size_t>(std::find(seen.begin(), seen.end(), "50 | 400") - seen.begin());
    // Guards the loop below: a display that jumped straight to the result would leave it nothing
    // to examine.
    ASSERT_GT(settled, 100u);
    for (std::size_t i = 1; i < settled; ++i) {
        const int previous = Shown(seen[i - 1]);
        const int now = Shown(seen[i]);
        // A falling number can only come from passing the cap, so each drop counts as one wrap.
        if (now < previous) ++wraps;
        if (wraps == 0) highest = std::max(highest, now);
        // After the wrap the count starts low and must stay under its target of 50, which would
        // have ended the range; a larger number would mean an overshoot.
        if (wraps == 1) {
            EXPECT_LE(now, 49);
        }
        EXPECT_NE(seen[i].find(" | 400"), std::string::npos);
    }
    EXPECT_EQ(wraps, 1);
    // The cap itself is not shown, since 400 already belongs to the next level as 0. The small
    // range allows for the XP gained between two frames.
    EXPECT_GE(highest, 395);
    EXPECT_LE(highest, 399);
    EXPECT_FLOAT_EQ(xpBar->fillAmount(), 50.0f / 400.0f);
}

TEST_F(LevelManagerTest, TheXpBarFillWrapsWithTheNumbers) {
    pd->data().playerXP = 350;
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    std::vector<float> fills{xpBar->fillAmount()};
    for (int i = 0; i < 130; ++i) {
        tw.Step();
        fills.push_back(xpBar->fillAmount());
    }
    EXPECT_FLOAT_EQ(fills.front(), 350.0f / 400.0f);
    int drops = 0;
    // The fill runs from 0.875 up to the cap and on to 0.125, so exactly one step may go down.
    for (std::size_t i = 1; i < fills.size(); ++i) drops += fills[i] < fills[i - 1] ? 1 : 0;
    EXPECT_EQ(drops, 1);
    EXPECT_FLOAT_EQ(fills.back(), 0.125f);
}

TEST_F(LevelManagerTest, TripleXpDuringTheAnimationRestartsItWithThreeTimesTheAward) {
    pd->data().playerXP = 350;
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    tw.Step(30); // the first animation is half way
    // The text must have moved by now, or finding it back at 350 after the tripling would prove
    // nothing.
    ASSERT_NE(xpText->text(), "350 | 400");

    // Accepting adds twice the award to the one already paid, 100 + 200 = 300, and the animation
    // begins again from the level's starting XP with that total.
    lm.TripleXp(true);
    EXPECT_TRUE(log().Contains("TRIPLINGGGGGGGGGGG"));
    EXPECT_EQ(pd->GetCurrXP(), 250); // 350 + 100 + 200 - 400
    EXPECT_EQ(lm.XpEarned(), 300);
    EXPECT_TRUE(log().Contains("Ending xp: 300"));
    EXPECT_EQ(xpText->text(), "350 | 400");
    EXPECT_FALSE(tripleXp->gameObject().activeSelf());
    EXPECT_EQ(world().routineCount(), 1); // the first animation was stopped, only the new one runs

    const std::vector<std::string> seen = XpTexts(150);
    EXPECT_EQ(seen.back(), "250 | 400");
    // One animation from 350 to 650: a single wrap. Had the first animation gone on, the numbers would jump
    // back and forth between the two.
    const std::size_t settled =
        static_cast<std::size_t>(std::find(seen.begin(), seen.end(), "250 | 400") - seen.begin());
    int wraps = 0;
    for (std::size_t i = 1; i < settled; ++i) wraps += Shown(seen[i]) < Shown(seen[i - 1]) ? 1 : 0;
    EXPECT_EQ(wraps, 1);
}

TEST_F(LevelManagerTest, ADeclinedAdvertChangesNothing) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    // Lets the animation finish, so that nothing still in progress can be mistaken for an effect
    // of the declined advert.
    tw.Step(200);
    const int xp = pd->GetCurrXP();
    lm.TripleXp(false);
    EXPECT_EQ(pd->GetCurrXP(), xp);
    EXPECT_EQ(lm.XpEarned(), 100);
    // A refusal keeps the offer open, so the player can ask again.
    EXPECT_TRUE(tripleXp->gameObject().activeSelf());
    EXPECT_FALSE(log().Contains("TRIPLINGGGGGGGGGGG"));
}

TEST_F(LevelManagerTest, TheOfferGoesThroughTheAdvertService) {
    FakeAdvert advert;
    RewardedAdvert::current = &advert;
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    tripleXp->Click();
    EXPECT_TRUE(log().Contains("Double xp button clicked"));
    ASSERT_EQ(advert.requests, 1);
    // The click has only asked for the advert; XP and button wait for this answer.
    advert.pending(false);
    EXPECT_TRUE(tripleXp->gameObject().activeSelf());
    tripleXp->Click();
    advert.pending(true);
    EXPECT_FALSE(tripleXp->gameObject().activeSelf());
    EXPECT_EQ(lm.XpEarned(), 300);

    // An answer that arrives after the level is gone reaches nothing.
    tripleXp->gameObject().SetActive(true);
    tripleXp->Click();
    lm.LoadMainMenu();
    // The scene change happens in this step, so the stored callback now outlives the manager that
    // passed it on.
    tw.Step();
    advert.pending(true);
    RewardedAdvert::current = nullptr;
}

TEST_F(LevelManagerTest, WithoutAnAdvertServiceTheOfferOnlyLogs) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    tripleXp->Click();
    EXPECT_TRUE(log().Contains("Double xp button clicked"));
    EXPECT_EQ(lm.XpEarned(), 100);
}

TEST_F(LevelManagerTest, DyingTwiceEndsTheLevelOnce) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    lm.PlayerDied();
    lm.PlayerDied();
    EXPECT_EQ(lm.gameOverCalls, 1);
    // Counting the log line catches a second XP display that the hook's counter alone would not
    // show.
    EXPECT_EQ(log().Count("Starting xp: 100"), 1);
    EXPECT_TRUE(gameOverUi->activeSelf());
    EXPECT_FALSE(victoryUi->activeSelf());
    EXPECT_FALSE(mainUi->activeSelf());
}

TEST_F(LevelManagerTest, DeathsAfterTheEndChangeNothing) {
    TestLevelManager& lm = Create();
    PlayPastCountdown(lm);
    engine::GameObject& enemy = world().CreateObject("Enemy");
    lm.EnemySpawned();
    lm.PlayerDied();
    // This would be the last living enemy. If the death still counted, it would also bring a
    // victory on top of the defeat.
    lm.EnemyDied(ZombieType::Missiler, enemy);
    EXPECT_EQ(lm.CurrZombiesSpawned(), 1);
    EXPECT_EQ(lm.TotalZombiesScrapped(), 0);
    EXPECT_TRUE(lm.deaths.empty());
    EXPECT_EQ(lm.victoryCalls, 0);
    EXPECT_EQ(enemyText->text(), "1 | 1");
}

TEST_F(LevelManagerTest, RestartReloadsTheLevelAndTheMenuButtonLeavesIt) {
    TestLevelManager& lm = Create();
    // Read after Create, which has loaded a scene itself, so the difference is the restart's load
    // alone.
    const int loads = world().sceneLoadCount();
    lm.RestartLevel();
    tw.Step();
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(world().activeSceneIndex(), 2);
    EXPECT_EQ(gm->CurrLevelIndex(), 0);

    // The reload has removed the first manager together with its scene, so the menu button needs a
    // new one.
    TestLevelManager& again = Create();
    again.LoadMainMenu();
    tw.Step();
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(LevelManagerTest, ASteadyRunAllocatesNothingPerFrame) {
    TestLevelManager& lm = Create();
    engine::GameObject& enemy = world().CreateObject("Enemy");
    lm.deaths.reserve(200); // the test mode's own record of deaths must not count
    lm.EnemySpawned();      // one enemy stays alive: the level goes on
    tw.Step(2);             // warm-up: the first texts are sized
    voltrun::AllocCounter::Start();
    // With the two warm-up frames this makes 180, the length of the count-down, so the start
    // itself also falls inside the measured stretch.
    tw.Step(178); // the rest of the count-down
    for (int i = 0; i < 300; ++i) {
        // Within three frames one enemy arrives and one dies, so the living count swings between 1
        // and 2 and does not reach the zero that would end the level. The 300 frames give 100
        // deaths, below the 200 reserved.
        if (i % 3 == 0) lm.EnemySpawned();
        if (i % 3 == 2) lm.EnemyDied(ZombieType::Creeper, enemy);
        tw.Step();
    }
    // Counting stops before the checks, so that whatever the test framework allocates is left out.
    const auto allocations = voltrun::AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_FALSE(lm.IsCountingDown());
    EXPECT_EQ(lm.TotalZombiesScrapped(), 100);
}
