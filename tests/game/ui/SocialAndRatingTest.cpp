/*
 * Tests the menu's social block and its rating prompt in the menu test world, without a rendered
 * picture. The social tests build the block by hand, sign players in or out before or after that,
 * and check which panels show, what is logged and how many listeners each button has. The rating
 * tests create and destroy the panel repeatedly to imitate menu loads; what carries over from one
 * load to the next is in the world's settings. Requests for overlays and links are caught in
 * vectors instead of being opened.
 */
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/ui/RatingPanel.h"
#include "game/ui/SocialsButtonOptions.h"
#include "sdk/LocalGameServices.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

class SocialTest : public menu_test::MenuTest {
  protected:
    // Null until Build has run; the checks below dereference it.
    SocialsButtonOptions* block = nullptr;
    std::vector<sdk::OverlayRequest> overlays;

    // Called by each test and not by SetUp, so that a test can sign in first and have the block
    // start in that state. The references are all filled in before the closing step, which gives
    // the block its first frame.
    void Build() {
        engine::GameObject& root = Element("Socials", engine::Vec2(0.0f), engine::Vec2(1200.0f, 600.0f));
        block = &root.AddComponent<SocialsButtonOptions>();
        block->googleOptionsPanel =
            &Element("Google Options", engine::Vec2(-300.0f, 0.0f), engine::Vec2(500.0f), &root);
        block->googleSignInButton = &MakeButton("Google Sign In", engine::Vec2(-300.0f, 200.0f), &root);
        // The sign-out and option buttons are children of the options panel and vanish with it.
        // The sign-in button hangs on the root, since it has to show while the panel is hidden.
        block->googleSignOutButton =
            &MakeButton("Google Sign Out", engine::Vec2(0.0f, 150.0f), block->googleOptionsPanel);
        block->googleAchievementsButton =
            &MakeButton("Achievements", engine::Vec2(0.0f, 0.0f), block->googleOptionsPanel);
        block->googleLeaderboardsButton =
            &MakeButton("Leaderboards", engine::Vec2(0.0f, -150.0f), block->googleOptionsPanel);
        block->facebookOptionsPanel =
            &Element("Facebook Options", engine::Vec2(300.0f, 0.0f), engine::Vec2(500.0f), &root);
        block->facebookSignInButton = &MakeButton("Facebook Sign In", engine::Vec2(300.0f, 200.0f), &root);
        block->facebookSignOutButton =
            &MakeButton("Facebook Sign Out", engine::Vec2(0.0f, 150.0f), block->facebookOptionsPanel);
        block->facebookShareButton = &MakeButton("Share", engine::Vec2(0.0f, 0.0f), block->facebookOptionsPanel);
        services->localGameServices()->SetOverlayListener(
            [this](const sdk::OverlayRequest& r) { overlays.push_back(r); });
        tw.Step();
    }

  public:
    // Demands both halves of the switch, so a block caught half-way counts neither as signed in
    // nor as signed out. Public because Probe calls its counterpart through a SocialTest pointer,
    // which protected access would not allow.
    bool GoogleShowsSignedIn() const {
        return block->googleOptionsPanel->activeSelf() && !block->googleSignInButton->gameObject().activeSelf();
    }
    bool GoogleShowsSignedOut() const {
        return !block->googleOptionsPanel->activeSelf() && block->googleSignInButton->gameObject().activeSelf();
    }
    bool FacebookShowsSignedIn() const {
        return block->facebookOptionsPanel->activeSelf() && !block->facebookSignInButton->gameObject().activeSelf();
    }
};

} // namespace

TEST_F(SocialTest, TheGameServicesBlockFollowsSignInAndSignOut) {
    Build();
    EXPECT_TRUE(GoogleShowsSignedOut());
    EXPECT_TRUE(log().Contains("Google Not Authenticated, updated proper UI"));

    Tap(block->googleSignInButton->gameObject());
    // The sign-in answer arrives some steps after the tap, so the state is polled.
    ASSERT_TRUE(StepUntil([&] { return google->IsSignedIn(); }));
    EXPECT_TRUE(GoogleShowsSignedIn());
    EXPECT_TRUE(log().Contains("Google Authenticated, updated proper UI"));

    Tap(block->googleAchievementsButton->gameObject());
    Tap(block->googleLeaderboardsButton->gameObject());
    // Stops the test on a wrong count, before the two elements are indexed.
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(overlays[0].kind, sdk::OverlayRequest::Kind::Achievements);
    EXPECT_EQ(overlays[1].kind, sdk::OverlayRequest::Kind::AllLeaderboards);

    // The block switches before the services have let the player go.
    bool switchedFirst = false;
    // Samples the block at the moment onSigningOut is raised; looking after the tap could not tell
    // whether the switch came before or after the event. The result goes out through a pointer to
    // the local flag.
    struct Probe {
        SocialTest* test;
        bool* seen;
        void OnSigningOut() { *seen = test->GoogleShowsSignedOut(); }
    } probe{this, &switchedFirst};
    GooglePlayManager::onSigningOut.Subscribe<&Probe::OnSigningOut>(&probe);
    Tap(block->googleSignOutButton->gameObject());
    // The event is static and was given the address of a local, so the probe has to leave before
    // it goes out of scope.
    GooglePlayManager::onSigningOut.Unsubscribe<&Probe::OnSigningOut>(&probe);
    EXPECT_TRUE(switchedFirst);
    EXPECT_TRUE(GoogleShowsSignedOut());
    tw.Step(5);
    EXPECT_FALSE(google->IsSignedIn());

    // Signed out, the old options are unwired: nothing opens any more.
    block->googleAchievementsButton->Click();
    // Still the two requests from the earlier taps.
    EXPECT_EQ(overlays.size(), 2u);
    // One listener after a full round of signing in and out: the button was wired again without
    // piling up a second handler, which would start two sign-ins per click.
    EXPECT_EQ(block->googleSignInButton->onClick.listenerCount(), 1);
}

// Raises the event by hand with nobody signed in, so the block has to ask for the actual state and
// not take the event as proof of success.
TEST_F(SocialTest, AFailedSignInLeavesTheBlockSignedOut) {
    Build();
    // Leaves only what the raised event logs for the check below.
    log().Clear();
    GooglePlayManager::onSignedIn.Raise(); // an attempt that ended without a signed-in player
    EXPECT_TRUE(GoogleShowsSignedOut());
    EXPECT_FALSE(log().Contains("Google Authenticated, updated proper UI"));
}

TEST_F(SocialTest, AMenuOpenedWhileSignedInShowsBothOptionPanels) {
    // Both sign-ins are over before the block exists. It cannot learn of them from the events and
    // has to read the state when it starts.
    ASSERT_TRUE(GoogleSignIn());
    ASSERT_TRUE(FacebookSignIn());
    Build();
    EXPECT_TRUE(GoogleShowsSignedIn());
    EXPECT_TRUE(FacebookShowsSignedIn());
    EXPECT_EQ(block->googleSignOutButton->onClick.listenerCount(), 1);

    Tap(block->facebookSignOutButton->gameObject());
    EXPECT_FALSE(FacebookManager::IsSignedIn());
    EXPECT_FALSE(FacebookShowsSignedIn());
    EXPECT_TRUE(block->facebookSignInButton->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("Facebook Not Authenticated, updated proper UI"));

    Tap(block->facebookSignInButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return FacebookManager::IsSignedIn(); }));
    EXPECT_TRUE(FacebookShowsSignedIn());
    // The share button has now been wired twice, at the start and after this second sign-in; a
    // count of 1 shows that signing out removed the first listener.
    EXPECT_EQ(block->facebookShareButton->onClick.listenerCount(), 1);
}

TEST_F(SocialTest, AchievementsWhileSignedOutOnlyLog) {
    ASSERT_TRUE(GoogleSignIn());
    Build();
    // Goes round the manager, so the block still shows its options and the button can be tapped.
    // The sign-in check therefore has to happen at the click.
    services->localGameServices()->SignOut(); // the services dropped the player behind the game's back
    Tap(block->googleAchievementsButton->gameObject());
    EXPECT_TRUE(log().Contains("Not authenticated"));
    EXPECT_TRUE(overlays.empty());
}

// The four events are static and outlive the block; a subscription left behind would call into a
// destroyed component.
TEST_F(SocialTest, ADestroyedBlockStopsListening) {
    Build();
    world().Destroy(block->gameObject());
    tw.Step();
    EXPECT_EQ(GooglePlayManager::onSignedIn.count() + GooglePlayManager::onSigningOut.count() +
                  FacebookManager::onSignedIn.count() + FacebookManager::onSigningOut.count(),
              pd ? 2 : 0); // the progress model's own subscriptions to the game services stay
}

namespace {

class RatingTest : public menu_test::MenuTest {
  protected:
    std::vector<std::string> opened;
    void SetUp() override {
        MenuTest::SetUp();
        // Records the link and reports success, so no browser or store is started.
        engine::Application::SetLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
        engine::Application::SetIdentifier("com.example.voltrun");
    }
    // One load of the menu: the panel is made active and runs its first frame. Returns whether it shows.
    RatingPanel& Load(int period) {
        // Each load gets a fresh panel. Its period and button are set before the step, because the
        // first frame already decides whether to ask.
        engine::GameObject& root = Element("Rating Panel");
        RatingPanel& panel = root.AddComponent<RatingPanel>();
        panel.numLoadsBeforeRating = period;
        panel.positiveButton = &MakeButton("Rate", engine::Vec2(0.0f), &root);
        tw.Step();
        return panel;
    }
    // Has to come before the next Load, or two panels of the same name would be alive together.
    void Unload(RatingPanel& panel) {
        world().Destroy(panel.gameObject());
        tw.Step();
    }
};

} // namespace

TEST_F(RatingTest, TheThirdAndSixthLoadsAskWithAPeriodOfThree) {
    std::vector<bool> shown;
    for (int load = 1; load <= 6; ++load) {
        RatingPanel& panel = Load(3);
        shown.push_back(panel.gameObject().activeSelf());
        // The stored value is the number of the next load: the first load logs 1 and leaves 2, the
        // third logs 3, asks and leaves 4.
        EXPECT_EQ(world().settings().GetInt(RatingPanel::NUM_LOADS), load + 1);
        Unload(panel);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_TRUE(log().Contains("Not Rated, numLoads: 1 \n\n\n\n\n"));
    EXPECT_TRUE(log().Contains("Ask Rating, numLoads: 3 \n\n\n\n\n"));
}

TEST_F(RatingTest, TheLoadCounterStopsAtItsTopInsteadOfWrapping) {
    // 2147483647 is the largest 32-bit int, so adding one more would overflow.
    world().settings().SetInt(RatingPanel::NUM_LOADS, 2147483647);
    Unload(Load(3));
    EXPECT_EQ(world().settings().GetInt(RatingPanel::NUM_LOADS), 2147483647);
}

TEST_F(RatingTest, AfterAVisitToTheStoreThePanelNeverShowsAgain) {
    // A period of 1 makes every load ask, so a hidden panel further down can only come from the
    // rated flag.
    RatingPanel& panel = Load(1);
    ASSERT_TRUE(panel.gameObject().activeSelf());
    // The tap opens the link but leaves the panel up; it is the pause after it that hides the
    // panel and stores the flag.
    Tap(panel.positiveButton->gameObject());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("com.example.voltrun"), std::string::npos);
    world().AppPause(false); // coming back does not count
    EXPECT_TRUE(panel.gameObject().activeSelf());
    world().AppPause(true); // the store takes over
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(world().settings().GetInt(RatingPanel::RATED), 1);
    Unload(panel);

    // Taken after the visit, to show that loads no longer count once the game is rated.
    const int loads = world().settings().GetInt(RatingPanel::NUM_LOADS);
    for (int i = 0; i < 3; ++i) {
        RatingPanel& again = Load(1);
        EXPECT_FALSE(again.gameObject().activeSelf());
        Unload(again);
    }
    EXPECT_EQ(world().settings().GetInt(RatingPanel::NUM_LOADS), loads);
    EXPECT_TRUE(log().Contains("Rated, disabled \n\n\n\n\n"));
}

TEST_F(RatingTest, ADismissedPromptChangesNothing) {
    RatingPanel& panel = Load(1);
    // The same pause as after a store visit, but without the tap: leaving the game alone neither
    // hides the panel nor marks it rated.
    world().AppPause(true);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(world().settings().GetInt(RatingPanel::RATED), 0);
}
