/*
 * Checks the overlay that plays an advert over the game, from its countdown to the result handed
 * back to the caller. The fixture puts a button and an input probe in the world beneath and waits
 * for the placement to be ready; a test then calls ShowAdvert and drives time, taps or keys. What
 * it reads back is the result from the callback, the state of the overlay, and how much input got
 * through to the button and the probe. The times used are chosen around an advert of five seconds.
 */
#include <cmath>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "game/ui/AdvertOverlayVideo.h"
#include "game/ui/UINavigation.h"
#include "sdk/Adverts.h"
#include "tests/game/ui/ServiceOverlayFixture.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr const char* PLACEMENT = "rewardedVideo";

/// Counts what the game beneath the overlay gets of the input, every frame step.
class GameInputProbe : public engine::Component {
  public:
    int jumps = 0;
    int backs = 0;
    // The largest deflection seen since the start, whatever its sign, so a push of a single step
    // still shows when a test looks later.
    float strongestAxis = 0.0f;
    void OnFrameStep() override {
        jumps += engine::Input::GetButtonDown("Jump") ? 1 : 0;
        backs += engine::Input::GetBackKeyDown() ? 1 : 0;
        strongestAxis = std::fmax(strongestAxis, std::fabs(engine::Input::GetAxis("Horizontal")));
    }
};

class AdvertOverlayTest : public overlay_test::OverlayTest {
  protected:
    // Empty until the callback has run, which tells an advert still running from one that has
    // ended.
    std::optional<sdk::ShowResult> result;
    int underClicks = 0;
    engine::Button* under = nullptr;
    GameInputProbe* probe = nullptr;

    void SetUp() override {
        OverlayTest::SetUp();
        // A menu button in the middle of the screen, under where the advert will be.
        under = &MakeButton("Under Button");
        under->onClick.AddListener([this] { ++underClicks; });
        probe = &world().CreateObject("Probe").AddComponent<GameInputProbe>();
        services->adverts().Initialize("voltrun-local");
        // The placement may need several steps to load. A fatal failure in SetUp keeps the test
        // body from running, so no test goes on to show an advert that is not ready.
        ASSERT_TRUE(StepUntil([&] { return services->adverts().IsReady(PLACEMENT); }));
    }

    /// Shows the advert and steps until the overlay is up.
    void ShowAdvert() {
        services->adverts().Show(PLACEMENT, [this](sdk::ShowResult r) { result = r; });
        tw.Step();
        ASSERT_TRUE(advert().isOpen());
    }
    const sdk::HouseAdvert& house() { return services->localAdverts()->houseAdvert(); }
    // Gives a point and not an object, so a tap there goes to the screen position of the button
    // even while the overlay covers it.
    engine::Vec2 CentreOf(const engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->screenRect().center();
    }
};

} // namespace

TEST_F(AdvertOverlayTest, ShowsTheCountDownAndTheTimeWatchedWhileTheAdvertRuns) {
    ShowAdvert();
    EXPECT_TRUE(Shown("Advert Overlay"));
    EXPECT_TRUE(Shown("Advert Skip Button"));
    EXPECT_FALSE(Shown("Advert Test Label"));
    EXPECT_EQ(TextOf("Advert Countdown"), "Reward in 5");

    // The step in ShowAdvert may already have moved the video, so its progress is measured from
    // this value.
    const float before = advert().video->time();
    tw.Simulate(2.0f);
    EXPECT_EQ(TextOf("Advert Countdown"), "Reward in 3");
    EXPECT_GT(advert().video->time(), before + 1.9f);
    // The bar has to agree closely with the advert's own clock; the looser check after it ties
    // that clock to the simulated time, 2 of 5 seconds being 0.4.
    EXPECT_NEAR(advert().progressFill->fillAmount(), house().elapsed() / house().duration(), 1e-4f);
    EXPECT_NEAR(advert().progressFill->fillAmount(), 0.4f, 0.02f);
}

// One way to leave the advert and the result it must report. The name ends up in the test's name,
// so it must be unique and hold only letters, digits or underscores.
struct Ending {
    const char* name;
    enum class How { TapSkip, BackKey, WatchToTheEnd } how;
    sdk::ShowResult result;
};

class AdvertEnding : public AdvertOverlayTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(AdvertEnding, EndsWithTheResultOfHowItWasLeft) {
    ShowAdvert();
    tw.Simulate(1.0f);
    ASSERT_FALSE(result.has_value());
    switch (GetParam().how) {
    case Ending::How::TapSkip:
        Tap(*world().Find("Advert Skip Button"));
        break;
    case Ending::How::BackKey:
        Key(engine::KeyCode::Escape);
        break;
    case Ending::How::WatchToTheEnd:
        // With the second already simulated this makes 4.5 of the 5 seconds, so the overlay must
        // still be up; the next second carries it past the end to 5.5.
        tw.Simulate(3.5f);
        EXPECT_TRUE(advert().isOpen()) << "closed before the end";
        tw.Simulate(1.0f);
        break;
    }
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 1.0f));
    EXPECT_EQ(*result, GetParam().result);
    EXPECT_FALSE(advert().isOpen());
    EXPECT_FALSE(Shown("Advert Overlay"));
    EXPECT_FALSE(overlays->isOpen());
    EXPECT_FALSE(input.gameInputBlocked());
    // Nothing of the way out reached the game.
    EXPECT_EQ(probe->backs, 0);
    EXPECT_EQ(underClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdvertEnding,
                         ::testing::Values(Ending{"TapSkip", Ending::How::TapSkip, sdk::ShowResult::Skipped},
                                           Ending{"BackKey", Ending::How::BackKey, sdk::ShowResult::Skipped},
                                           Ending{"WatchToTheEnd", Ending::How::WatchToTheEnd,
                                                  sdk::ShowResult::Finished}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(AdvertOverlayTest, TheGameBeneathGetsNoInputWhileItShows) {
    // The keys had selected the button beneath before the advert came up.
    ui.eventSystem().SetFirstSelected(under);
    Key(engine::KeyCode::DownArrow);
    ASSERT_EQ(ui.eventSystem().currentSelectedGameObject(), &under->gameObject());
    // A back-key screen beneath: it swaps two panels.
    engine::GameObject& shown = Panel("Shown Panel");
    shown.SetActive(true);
    engine::GameObject& hidden = Panel("Hidden Panel");
    UINavigation& nav = world().CreateObject("Back Navigation").AddComponent<UINavigation>();
    nav.navigationAction.swapObjects = true;
    nav.navigationAction.activateGameObject = &hidden;
    nav.navigationAction.deactivateGameObject = &shown;
    tw.Step();

    ShowAdvert();
    ui.Tap(CentreOf(under->gameObject()));
    input.scripted().TapButton("Jump");
    input.scripted().SetAxis("Horizontal", 1.0f);
    tw.Step(2);
    // Enter below can end the advert before the probe is read, and an axis still pushed would then
    // reach the game and spoil the check.
    input.scripted().SetAxis("Horizontal", 0.0f);
    Key(engine::KeyCode::LeftArrow);
    Key(engine::KeyCode::Enter);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(probe->jumps, 0);
    EXPECT_EQ(probe->strongestAxis, 0.0f);
    // The keys stayed on the advert: Enter on its skip button ended it.
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 1.0f));
    EXPECT_EQ(*result, sdk::ShowResult::Skipped);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    // The selection is back where it was.
    EXPECT_EQ(ui.eventSystem().currentSelectedGameObject(), &under->gameObject());

    // With the advert gone everything reaches the game again.
    ui.Tap(CentreOf(under->gameObject()));
    // This half proves the zeros above mean something: the same tap, button and back key do
    // register once the overlay is gone.
    input.scripted().TapButton("Jump");
    tw.Step(2);
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(probe->jumps, 1);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(hidden.activeSelf());
}

// Space stays down from before the skip until after it. The game must not take the held key for a
// press when it gets its input back; only a release, seen for one step, and a new press count as a
// jump.
TEST_F(AdvertOverlayTest, AButtonHeldThroughTheAdvertIsNoNewPressAfterIt) {
    ShowAdvert();
    input.SetKey(engine::KeyCode::Space, true);
    tw.Step(3);
    Tap(*world().Find("Advert Skip Button"));
    tw.Step(3);
    EXPECT_EQ(probe->jumps, 0);
    input.SetKey(engine::KeyCode::Space, false);
    tw.Step();
    input.SetKey(engine::KeyCode::Space, true);
    tw.Step();
    EXPECT_EQ(probe->jumps, 1);
}

TEST_F(AdvertOverlayTest, ARunningAdvertAllocatesNothingPerFrame) {
    ShowAdvert();
    // Once every piece has been drawn and the count-down has moved on once.
    tw.Step(70);
    voltrun::AllocCounter::Start();
    tw.Step(90);
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    // Shows that the advert was still running and its text had moved on, so the zero does not come
    // from an overlay standing still.
    EXPECT_EQ(TextOf("Advert Countdown"), "Reward in 3");
}
