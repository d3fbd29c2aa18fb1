/*
 * Tests the pages where a level is chosen: level pages with their lock, variant buttons with their
 * medals, survival pages with records and a leaderboard, and the scroll view that moves between
 * pages. Each test builds the objects it needs on the fixture's canvas, assigns the component's
 * public fields and steps a frame before looking. Progress is written to the player data, and the
 * checks read the panels and texts, the level chosen in the game manager and the active scene. The
 * survival and scroll view fixtures wrap the building in Build().
 */
#include <optional>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/SurvivalLevelSelect.h"
#include "sdk/LocalGameServices.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

using menu_test::MenuTest;

class LevelSelectionTest : public MenuTest {};

// A built button with its four panels. The world owns the objects, so the pointers hold only until
// something destroys them.
struct VariantButton {
    Main_Menu::LevelButton* component = nullptr;
    engine::GameObject* bronze = nullptr;
    engine::GameObject* silver = nullptr;
    engine::GameObject* gold = nullptr;
    engine::GameObject* locked = nullptr;
};

} // namespace

TEST_F(LevelSelectionTest, ALockedPageOpensWhenItsLevelUnlocks) {
    engine::GameObject& page = Element("Level 2 Page");
    engine::GameObject& lockedPanel = Element("Locked", engine::Vec2(0.0f), engine::Vec2(100.0f), &page);
    auto& select = page.AddComponent<Main_Menu::LevelSelect>();
    // Level indices count from 0, so the page of level 2 has index 1.
    select.levelIndex = 1;
    select.lockedPanel = &lockedPanel;
    tw.Step();
    EXPECT_TRUE(lockedPanel.activeSelf());

    // Winning the variant that opens the next level, as the classic mode records it.
    ASSERT_TRUE(pd->TryUnlockNextLevelVariant(0, 3));
    // Zero XP leaves the total as it was. The call stands for the award after a win, and by its
    // end the page must have dropped its lock without another frame.
    pd->AddPlayerXP(0);
    EXPECT_FALSE(lockedPanel.activeSelf());

    // A cloud copy from before the unlock locks it again.
    pd->data().levelsUnlocked->at(1, 0) = 0;
    // The write to the table above tells nobody; the page looks at its lock again through this
    // call.
    pd->SetupTempValues();
    EXPECT_TRUE(lockedPanel.activeSelf());

    // A destroyed page stops listening.
    world().Destroy(page);
    tw.Step();
    // Nothing is expected afterwards: a page that still listened would be called after its
    // destruction, so getting through this line is the check.
    pd->SetupTempValues();
}

TEST_F(LevelSelectionTest, AVariantButtonShowsItsBestMedalOrItsLock) {
    struct Case {
        int variant;
        // Empty means that no result is written to the table, while NoWin is a written result that
        // earns no medal.
        std::optional<LevelWinType> won;
        bool unlocked;
        const char* shown; // "gold", "silver", "bronze", "locked" or ""
    };
    // Each row uses its own variant of level 0, so all the cases fit in one table at once. Variant
    // 6 is open without a medal and shows no panel, while variant 8 is left closed and shows the
    // lock.
    const std::vector<Case> cases = {
        {2, LevelWinType::Gold, true, "gold"},     {3, LevelWinType::Silver, true, "silver"},
        {5, LevelWinType::Bronze, true, "bronze"}, {6, LevelWinType::NoWin, true, ""},
        {8, std::nullopt, false, "locked"},
    };
    std::vector<VariantButton> buttons;
    for (const Case& c : cases) {
        if (c.unlocked) pd->data().levelsUnlocked->at(0, c.variant) = 1;
        if (c.won) pd->data().levelWinTypes->at(0, c.variant) = static_cast<int>(*c.won);
        // The centres run from -600 to 400 in steps of 250. The buttons are 120 wide, so none
        // overlap and a tap meets just one.
        engine::Button& button = MakeButton("Variant " + std::to_string(c.variant),
                                            engine::Vec2(-600.0f + 250.0f * static_cast<float>(buttons.size()), 0.0f));
        VariantButton b;
        b.component = &button.gameObject().AddComponent<Main_Menu::LevelButton>();
        b.component->levelVariantIndex = c.variant;
        // Each pair names the member of b to fill. The panels start inactive, so one found active
        // later was switched on by the component.
        for (auto [slot, name] :
             {std::pair{&b.bronze, "Bronze"}, {&b.silver, "Silver"}, {&b.gold, "Gold"}, {&b.locked, "Locked"}}) {
            *slot = &Element(name, engine::Vec2(0.0f), engine::Vec2(50.0f), &button.gameObject());
            (*slot)->SetActive(false);
        }
        b.component->bronzeStarPanel = b.bronze;
        b.component->silverStarPanel = b.silver;
        b.component->goldStarPanel = b.gold;
        b.component->lockedPanel = b.locked;
        buttons.push_back(b);
    }
    tw.Step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string shown = cases[i].shown;
        const VariantButton& b = buttons[i];
        EXPECT_EQ(b.gold->activeSelf(), shown == "gold") << cases[i].variant;
        EXPECT_EQ(b.silver->activeSelf(), shown == "silver") << cases[i].variant;
        EXPECT_EQ(b.bronze->activeSelf(), shown == "bronze") << cases[i].variant;
        EXPECT_EQ(b.locked->activeSelf(), shown == "locked") << cases[i].variant;
        // The test never assigns the component's button field; the component has found the button
        // on its own object.
        EXPECT_EQ(b.component->button->interactable(), cases[i].unlocked) << cases[i].variant;
    }

    // A tap on a locked variant does nothing; a tap on an open one starts it as a classic level.
    Tap(buttons[4].component->gameObject());
    // Index 4 in the list is variant 8, the locked case.
    EXPECT_EQ(world().sceneLoadCount(), 0);
    // Index 1 in the list is variant 3, the silver case, so the variant checked below is 3.
    Tap(buttons[1].component->gameObject());
    EXPECT_EQ(gm->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(gm->CurrLevelIndex(), 0);
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 3);
    EXPECT_EQ(world().activeSceneIndex(), 2);
}

TEST_F(LevelSelectionTest, AVariantOutsideTheTablesShowsAsLocked) {
    engine::Button& button = MakeButton("Variant");
    auto& levelButton = button.gameObject().AddComponent<Main_Menu::LevelButton>();
    // Index 9 lies outside the tables. The lookup must log the error checked below and count as
    // locked.
    levelButton.levelVariantIndex = 9;
    levelButton.lockedPanel = &Panel("Locked");
    tw.Step();
    EXPECT_TRUE(levelButton.lockedPanel->activeSelf());
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: CheckLevelVariantUnlocked()"));
}

class SurvivalPageTest : public MenuTest {
  protected:
    Main_Menu::SurvivalLevelSelect* page = nullptr;
    engine::Text* bodyCount = nullptr;
    engine::Text* wave = nullptr;
    engine::Button* play = nullptr;
    engine::Button* leaderboard = nullptr;
    engine::GameObject* signedOut = nullptr;
    // Filled by the listener set in Build(), so an empty list means that the local game services
    // were not asked to open anything.
    std::vector<sdk::OverlayRequest> overlays;

    // Makes the page with its parts and assigns every field before the closing step, the page's
    // first frame. It can be called again once the old page is destroyed; the pointers then refer
    // to the new parts.
    void Build(int levelIndex) {
        engine::GameObject& root = Element("Survival Page", engine::Vec2(0.0f), engine::Vec2(800.0f));
        bodyCount = &MakeText("Body Count", &root);
        wave = &MakeText("Wave", &root);
        play = &MakeButton("Play", engine::Vec2(-200.0f, -200.0f), &root);
        leaderboard = &MakeButton("Leaderboard", engine::Vec2(200.0f, -200.0f), &root);
        signedOut = &Element("Signed Out", engine::Vec2(0.0f, 300.0f), engine::Vec2(200.0f), &root);
        signedOut->SetActive(false);
        page = &root.AddComponent<Main_Menu::SurvivalLevelSelect>();
        page->levelIndex = levelIndex;
        page->bodyCountText = bodyCount;
        page->highestWaveText = wave;
        page->playButton = play;
        page->leaderBoardButton = leaderboard;
        page->signedOutPanel = signedOut;
        services->localGameServices()->SetOverlayListener(
            [this](const sdk::OverlayRequest& r) { overlays.push_back(r); });
        tw.Step();
    }
};

TEST_F(SurvivalPageTest, ANeverPlayedLevelShowsNoughtsAndAPlayedOneItsRecords) {
    // Only level 1 gets records, which leaves level 0 as the one never played.
    pd->AddSurvivalLevelData(1, 47, 6);
    Build(0);
    EXPECT_EQ(bodyCount->text(), "0");
    EXPECT_EQ(wave->text(), "0");
    // The page sits on the root object, so its texts and buttons go with it. The step lets that
    // finish before the next page is built.
    world().Destroy(page->gameObject());
    tw.Step();
    Build(1);
    EXPECT_EQ(bodyCount->text(), "47");
    EXPECT_EQ(wave->text(), "6");
}

TEST_F(SurvivalPageTest, PlayStartsTheLevelInSurvivalMode) {
    Build(1);
    Tap(play->gameObject());
    EXPECT_EQ(gm->CurrLevelType(), LevelType::Survival);
    EXPECT_EQ(gm->CurrLevelIndex(), 1);
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 0);
    EXPECT_EQ(world().activeSceneIndex(), 2);
}

TEST_F(SurvivalPageTest, SignedOutTheLeaderboardButtonShowsTheNoticeForAboutOneAndAHalfSeconds) {
    Build(0);
    Tap(leaderboard->gameObject());
    EXPECT_TRUE(signedOut->activeSelf());
    const double shownAt = tw->time();
    ASSERT_TRUE(StepUntil([&] { return !signedOut->activeSelf(); }, 3.0f));
    // The tolerance of 0.05 s is about three frames at 60 a second.
    EXPECT_NEAR(tw->time() - shownAt, 1.5, 0.05);
    EXPECT_TRUE(overlays.empty());

    // Paused, the notice stays: it counts game time.
    Tap(leaderboard->gameObject());
    world().SetTimeScale(0.0f);
    // 200 frames are over 3 s, twice the length of the notice, so it would be gone if paused
    // frames counted.
    tw.Step(200);
    EXPECT_TRUE(signedOut->activeSelf());
    world().SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil([&] { return !signedOut->activeSelf(); }, 3.0f));
}

TEST_F(SurvivalPageTest, RepeatedTapsKeepTheNoticeUpUntilTheLastEnds) {
    Build(0);
    Tap(leaderboard->gameObject());
    tw.Simulate(1.0f);
    Tap(leaderboard->gameObject());
    // 1.75 s after the first tap, the first notice's 1.5 s are over. The second runs until 2.5 s,
    // another 0.75 s, which fits the limit of 1 s below.
    tw.Simulate(0.75f); // the first notice has ended, the second still runs
    EXPECT_TRUE(signedOut->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !signedOut->activeSelf(); }, 1.0f));
}

TEST_F(SurvivalPageTest, SignedInTheLeaderboardButtonOpensThisLevelsBoard) {
    ASSERT_TRUE(GoogleSignIn());
    Build(1);
    Tap(leaderboard->gameObject());
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].kind, sdk::OverlayRequest::Kind::Leaderboard);
    // The board ids are indexed by level, so level 1 must ask for entry 1.
    EXPECT_EQ(overlays[0].leaderboardId, google->leaderBoardIds.at(1));
    EXPECT_FALSE(signedOut->activeSelf());
}

class ScrollViewTest : public MenuTest {
  protected:
    LevelSelectScrollView* pager = nullptr;
    engine::ScrollView* scroll = nullptr;

    // Lays the pages side by side, each as wide as the 1000 unit viewport. Five pages make 5000
    // units with 4000 left to scroll, so one page is 1000 / 4000 = 0.25 of the normalized
    // position, or 1 / (pages - 1).
    void Build(int pages, float scrollTime = 0.25f) {
        engine::GameObject& viewport = Element("Viewport", engine::Vec2(0.0f), engine::Vec2(1000.0f, 600.0f));
        engine::GameObject& content = Element("Content", engine::Vec2(0.0f), engine::Vec2(1000.0f, 600.0f), &viewport);
        auto* contentRect = content.GetComponent<engine::RectTransform>();
        // Anchors and pivot sit at the left middle, so the content starts at the first page and
        // extends to the right.
        contentRect->Set(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f),
                         engine::Vec2(1000.0f * static_cast<float>(pages), 600.0f), engine::Vec2(0.0f));
        scroll = &viewport.AddComponent<engine::ScrollView>();
        scroll->SetContent(contentRect);
        pager = &viewport.AddComponent<LevelSelectScrollView>();
        pager->numLevels = pages;
        pager->scrollTime = scrollTime;
        tw.Step();
    }
};

TEST_F(ScrollViewTest, FivePagesStepAQuarterAndStopAtBothEnds) {
    Build(5);
    EXPECT_FLOAT_EQ(pager->scrollAmount, 0.25f);
    pager->ScrollLeft();
    EXPECT_FLOAT_EQ(pager->currScrollPosition, 0.0f);
    // Four steps reach the end, at 0.25, 0.5, 0.75 and 1; the fifth must stay there.
    for (int i = 0; i < 5; ++i) pager->ScrollRight();
    EXPECT_FLOAT_EQ(pager->currScrollPosition, 1.0f);
    // The target in currScrollPosition moves at once, while the view follows over the scroll time
    // of 0.25 s.
    tw.Simulate(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(pager->scrolling);
    EXPECT_EQ(pager->TargetPage(), 4);
}

// Samples the view on each frame from the tap to the landing. A steady scroll would stand near
// 0.125 at the middle sample; the test asks for more than 0.1875, three quarters of the way.
TEST_F(ScrollViewTest, AScrollEasesOutAndLandsExactlyOnItsPage) {
    Build(5);
    pager->ScrollRight();
    std::vector<float> seen{scroll->horizontalNormalizedPosition()};
    while (pager->scrolling) {
        tw.Step();
        seen.push_back(scroll->horizontalNormalizedPosition());
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.25f);
    // 0.25 s at 60 frames: about 15 frames, the first pass at once inside the tap.
    EXPECT_NEAR(static_cast<double>(seen.size()), 16.0, 1.0);
    EXPECT_GT(seen[0], 0.0f);
    // Eased out: most of the way is covered in the first half of the time.
    EXPECT_GT(seen[seen.size() / 2], 0.75f * 0.25f);
    // The view must never move back, so overshooting the page and returning would fail here.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(ScrollViewTest, ATapDuringAScrollRetargetsItFromWhereTheViewIs) {
    Build(5, 0.5f);
    pager->ScrollRight();
    // Ten frames are about 0.17 s of the 0.5 s scroll, so the view is still on its way.
    tw.Step(10);
    const float midway = scroll->horizontalNormalizedPosition();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 0.25f);
    const double start = tw->time();
    pager->ScrollRight();
    // The new target counts from the old one, not from where the view stands: 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(pager->currScrollPosition, 0.5f);
    EXPECT_GE(scroll->horizontalNormalizedPosition(), midway);
    while (pager->scrolling) tw.Step();
    EXPECT_NEAR(tw->time() - start, 0.5, 0.04); // a full scroll time from the retarget
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}
