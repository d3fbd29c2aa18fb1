/*
 * Checks who gets the keys while a leaderboard or achievements overlay covers a menu. The tests
 * sign in first, ask for an overlay through the game's manager object, and then press keys and
 * compare the state of the overlays with that of the menu underneath. The back-key tests share a
 * small menu whose reactions leave lasting traces, so one query after the press tells whether it
 * leaked through. The remaining tests cover key selection inside an overlay and overlays that live
 * on through scene loads.
 */
#include <functional>
#include <string>

#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/UINavigation.h"
#include "tests/game/ui/ServiceOverlayFixture.h"

namespace {

class ServiceOverlaysTest : public overlay_test::OverlayTest {
  protected:
    engine::GameObject* shown = nullptr;
    engine::GameObject* hidden = nullptr;
    int backButtonClicks = 0;

    /// The menu's own back handling: a back-key swap of two panels and a close button pressed by the key.
    void BuildMenuBackKeys() {
        // The swap needs its two panels in opposite states: MenuSawBackKey takes an active hidden
        // panel as a reaction, so only the shown one is activated here.
        shown = &Panel("Shown Panel");
        shown->SetActive(true);
        hidden = &Panel("Hidden Panel");
        UINavigation& nav = world().CreateObject("Back Navigation").AddComponent<UINavigation>();
        nav.navigationAction.swapObjects = true;
        nav.navigationAction.activateGameObject = hidden;
        nav.navigationAction.deactivateGameObject = shown;
        engine::Button& close = MakeButton("Menu Close Button", engine::Vec2(0.0f, -300.0f));
        // The counter is a member, not a local, because the listener runs after this method has
        // returned.
        close.onClick.AddListener([this] { ++backButtonClicks; });
        world().CreateObject("Back Key Button").AddComponent<BackKeyButton>().button = &close;
        // The new components get a frame of their own before a test presses the first key.
        tw.Step();
    }
    // One of the three traces is enough. They stay in place until another press, so the answer
    // covers the frames since BuildMenuBackKeys, which must have run first because both panel
    // pointers are null until then.
    bool MenuSawBackKey() const { return !shown->activeSelf() || hidden->activeSelf() || backButtonClicks > 0; }
};

// One way to bring up an overlay. The name becomes the test's suffix, so it must be unique and
// made of letters and digits; isUp must accept just the view that ask requests, or a wrong overlay
// would pass.
struct Opening {
    const char* name;
    std::function<void(GooglePlayManager&)> ask;
    std::function<bool(ServiceOverlays&)> isUp;
};

class OverlayBackKey : public ServiceOverlaysTest, public ::testing::WithParamInterface<Opening> {};

} // namespace

TEST_P(OverlayBackKey, OnePressClosesOnlyTheOverlay) {
    ASSERT_TRUE(GoogleSignIn());
    BuildMenuBackKeys();
    GetParam().ask(*google);
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(GetParam().isUp(*overlays));
    ASSERT_TRUE(overlays->isOpen());

    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(GetParam().isUp(*overlays));
    EXPECT_FALSE(overlays->isOpen());
    EXPECT_FALSE(MenuSawBackKey());

    // The next press is the menu's again.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    // Exactly one click: had the first press leaked through as well, the count would be 2.
    EXPECT_EQ(backButtonClicks, 1);
}

// ShowLeaderboard(0) must end in the Board view and ShowLeaderboard() without an index in
// AllBoards, so both forms of the call are covered. The last lambda turns an entry's name into the
// ending of its test's name.
INSTANTIATE_TEST_SUITE_P(Overlays, OverlayBackKey,
                         ::testing::Values(Opening{"OneLeaderboard", [](GooglePlayManager& g) { g.ShowLeaderboard(0); },
                                                   [](ServiceOverlays& o) {
                                                       return o.leaderboardOverlay->view() ==
                                                              LeaderboardOverlay::View::Board;
                                                   }},
                                           Opening{"AllLeaderboards", [](GooglePlayManager& g) { g.ShowLeaderboard(); },
                                                   [](ServiceOverlays& o) {
                                                       return o.leaderboardOverlay->view() ==
                                                              LeaderboardOverlay::View::AllBoards;
                                                   }},
                                           Opening{"Achievements", [](GooglePlayManager& g) { g.ShowAchievementsUI(); },
                                                   [](ServiceOverlays& o) { return o.achievementsOverlay->isOpen(); }}),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

TEST_F(ServiceOverlaysTest, TheBackKeyPressedAsTheOverlayComesUpIsNotPassedOn) {
    ASSERT_TRUE(GoogleSignIn());
    BuildMenuBackKeys();
    google->ShowLeaderboard();
    // The request reaches the overlays at the start of the next frame, the frame of the press.
    input.SetKey(engine::KeyCode::Escape, true);
    // The key is set by hand rather than through Key(), so the press and the pending request fall
    // into this same frame. The overlay must neither close on that press nor let the menu have it.
    tw.Step();
    input.SetKey(engine::KeyCode::Escape, false);
    tw.Step();
    EXPECT_TRUE(overlays->isOpen());
    EXPECT_FALSE(MenuSawBackKey());
}

TEST_F(ServiceOverlaysTest, KeysMoveOnlyAmongTheOverlaysElementsAndComeBackAfterwards) {
    ASSERT_TRUE(GoogleSignIn());
    engine::Button& menuButton = MakeButton("Menu Button", engine::Vec2(0.0f, -420.0f));
    int menuClicks = 0;
    menuButton.onClick.AddListener([&] { ++menuClicks; });
    // With nothing selected, the first arrow key picks this button, which gives the overlay a
    // selection to take away and later return.
    ui.eventSystem().SetFirstSelected(&menuButton);
    Key(engine::KeyCode::DownArrow);
    ASSERT_EQ(ui.eventSystem().currentSelectedGameObject(), &menuButton.gameObject());

    google->ShowLeaderboard();
    ASSERT_TRUE(Loaded());
    engine::EventSystem& events = ui.eventSystem();
    // A keys player starts on the first board.
    ASSERT_NE(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events.currentSelectedGameObject()->name(), "Leaderboard Entry 1");
    // Down through the boards and no further: the menu's button below them is out of reach.
    for (int i = 0; i < 6; ++i) Key(engine::KeyCode::DownArrow);
    // Three presses lead from entry 1 to entry 4; the other three must leave the selection there.
    EXPECT_EQ(events.currentSelectedGameObject()->name(), "Leaderboard Entry 4");
    for (int i = 0; i < 8; ++i) {
        Key(engine::KeyCode::Tab);
        // Checked after each press, since a Tab that left the overlay could wrap back in before
        // the loop ends.
        ASSERT_NE(events.currentSelectedGameObject(), &menuButton.gameObject()) << "Tab left the overlay";
    }
    // Enter opens the selected board.
    while (events.currentSelectedGameObject()->name() != "Leaderboard Entry 2") Key(engine::KeyCode::Tab);
    Key(engine::KeyCode::Enter);
    ASSERT_TRUE(Loaded());
    // Entry names count from 1 and the configured ids from 0, so Leaderboard Entry 2 is index 1.
    EXPECT_EQ(overlays->leaderboardOverlay->boardId(), config.leaderBoardIds[1]);
    EXPECT_EQ(menuClicks, 0);
    // The keys follow to the board's page: its way back to the list.
    ASSERT_NE(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events.currentSelectedGameObject()->name(), "Leaderboard List Button");
    Key(engine::KeyCode::Enter);
    EXPECT_EQ(overlays->leaderboardOverlay->view(), LeaderboardOverlay::View::AllBoards);
    // Returning starts over at the first board instead of the one just visited.
    EXPECT_EQ(events.currentSelectedGameObject()->name(), "Leaderboard Entry 1");

    Tap(*world().Find("Leaderboard Close Button"));
    EXPECT_FALSE(overlays->isOpen());
    // Closing has to undo the whole takeover: the menu's selection returns, no scope confines the
    // keys any more, and the first-selected button is the menu's.
    EXPECT_EQ(events.currentSelectedGameObject(), &menuButton.gameObject());
    EXPECT_EQ(events.scope(), nullptr);
    EXPECT_EQ(events.firstSelected(), &menuButton);
}

TEST_F(ServiceOverlaysTest, TheOverlaysSurviveASceneLoad) {
    ASSERT_TRUE(GoogleSignIn());
    world().LoadScene(1);
    tw.Step(2);
    ASSERT_EQ(world().activeSceneIndex(), 1);
    ASSERT_NE(world().Find("Service Overlays"), nullptr);
    google->ShowAchievementsUI();
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(Shown("Achievements Overlay"));
    // This time the overlay is open during the load; it must stay visible and still react to
    // Escape.
    world().LoadScene(2);
    tw.Step(2);
    EXPECT_TRUE(Shown("Achievements Overlay"));
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(overlays->isOpen());
}
