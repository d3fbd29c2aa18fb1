/*
 * Drives the adverts service from initialisation through loading, showing and finishing, and
 * checks both ways a result is told: the callback given to Show and the events sent to a listener.
 * The house advert stands behind the service and exposes its countdown and skip button. A
 * placement must be ready before it can be shown, so most tests wait for that first. Faults
 * applied by name force the failing and skipping paths, and simulated time takes the place of real
 * waiting.
 */
#include <optional>
#include <string>
#include <vector>

#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

/// Records the listener's events in order.
class Recorder : public AdvertListener {
  public:
    // An entry is one string of the event kind followed by its details, such as "finish
    // rewardedVideo Skipped", so a whole sequence can be compared with a single equality.
    std::vector<std::string> events;
    void OnAdvertReady(const std::string& id) override { events.push_back("ready " + id); }
    void OnAdvertError(const std::string& message) override { events.push_back("error " + message); }
    void OnAdvertStart(const std::string& id) override { events.push_back("start " + id); }
    void OnAdvertFinish(const std::string& id, ShowResult r) override {
        events.push_back("finish " + id + " " + std::string(ShowResultName(r)));
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

class AdvertsTest : public SdkTest {
  protected:
    Recorder recorder;
    void SetUp() override {
        SdkTest::SetUp();
        ads().AddListener(&recorder);
    }
    void TearDown() override {
        // The service holds a pointer to a member of this fixture, so it is taken off before the
        // base tears down. A test may already have dropped the services, hence the check.
        if (services) ads().RemoveListener(&recorder);
        SdkTest::TearDown();
    }
    Adverts& ads() { return services->adverts(); }
    HouseAdvert& house() { return services->localAdverts()->houseAdvert(); }
    // Three seconds is a generous limit, as the load takes between one and two seconds of
    // simulated time.
    void InitializeAndWaitReady() {
        ads().Initialize("1234567", true);
        ASSERT_TRUE(StepUntil([&] { return ads().IsReady("rewardedVideo"); }, 3.0f));
    }
};

} // namespace

TEST_F(AdvertsTest, APlacementBecomesReadyAfterAShortLoad) {
    ads().Initialize("1234567", false);
    EXPECT_TRUE(ads().IsInitialized());
    // Brackets the load time: not ready after one second, ready within one more.
    tw.Simulate(1.0f);
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    ASSERT_TRUE(StepUntil([&] { return ads().IsReady("rewardedVideo"); }, 1.0f));
    EXPECT_FALSE(ads().IsReady("otherPlacement"));
    // The extra frame lets the listener hear of a placement that has just turned ready.
    tw.Step();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"ready rewardedVideo"});
}

TEST_F(AdvertsTest, AWatchedAdvertFinishesAfterItsCountdownAndReloads) {
    InitializeAndWaitReady();
    recorder.events.clear();
    std::optional<ShowResult> result;
    ads().Show("rewardedVideo", [&](ShowResult r) { result = r; });
    EXPECT_TRUE(house().isShowing());
    EXPECT_EQ(house().countdown(), 5);
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    tw.Simulate(2.5f);
    // After 2.5 of 5 seconds, 2.5 remain and the countdown shows 3, so it rounds up.
    EXPECT_EQ(house().countdown(), 3);
    EXPECT_FALSE(result.has_value());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 3.0f));
    EXPECT_EQ(*result, ShowResult::Finished);
    EXPECT_FALSE(house().isShowing());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo Finished"}));
    // Showing used up the loaded advert, so the placement has to load again without a new
    // Initialize call.
    ASSERT_TRUE(StepUntil([&] { return ads().IsReady("rewardedVideo"); }, 2.0f));
}

TEST_F(AdvertsTest, TheSkipButtonEndsItAsSkipped) {
    InitializeAndWaitReady();
    std::optional<ShowResult> result;
    ads().Show("rewardedVideo", [&](ShowResult r) { result = r; });
    tw.Simulate(1.0f);
    house().Skip();
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, ShowResult::Skipped);
    EXPECT_TRUE(recorder.Has("finish rewardedVideo Skipped"));
}

TEST_F(AdvertsTest, CountdownIgnoresTheGameTimeScale) {
    InitializeAndWaitReady();
    std::optional<ShowResult> result;
    ads().Show("rewardedVideo", [&](ShowResult r) { result = r; });
    tw->SetTimeScale(0.0f);
    // These 360 frames make six seconds at 60 frames a second, longer than the five-second
    // countdown, which would stand still if it followed the game's time scale of zero.
    tw.Step(6 * 60);
    EXPECT_EQ(result, ShowResult::Finished);
}

namespace {

// One way for Show to fail: the fault text to apply (empty for none), whether to initialise first,
// and the placement asked for.
struct FailCase {
    const char* name;
    const char* faults;
    bool initialise;
    const char* placement;
};

class ShowFailures : public AdvertsTest, public ::testing::WithParamInterface<FailCase> {};

} // namespace

TEST_P(ShowFailures, EndAtOnceAsFailedWithAnError) {
    services->ApplyFaults(GetParam().faults);
    if (GetParam().initialise) {
        ads().Initialize("1234567", true);
        // Two seconds outlast a normal load, so the never-ready case fails because of its fault
        // and not because it was asked too early.
        tw.Simulate(2.0f);
    }
    recorder.events.clear();
    std::optional<ShowResult> result;
    ads().Show(GetParam().placement, [&](ShowResult r) { result = r; });
    // No advert may appear, yet the result still has to reach both the callback and the listener
    // by the next frame.
    EXPECT_FALSE(house().isShowing());
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, ShowResult::Failed);
    ASSERT_EQ(recorder.events.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the message wording free.
    EXPECT_EQ(recorder.events[0].rfind("error ", 0), 0u);
    EXPECT_EQ(recorder.events[1], "finish " + std::string(GetParam().placement) + " Failed");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFailures,
                         ::testing::Values(FailCase{"FailFault", "ads=fail", true, "rewardedVideo"},
                                           FailCase{"UnknownPlacement", "", true, "unknownPlacement"},
                                           FailCase{"NotInitialised", "", false, "rewardedVideo"},
                                           FailCase{"NeverReady", "ads=never-ready", true, "rewardedVideo"}),
                         sdktest::CaseName());

TEST_F(AdvertsTest, TheSkipFaultEndsAdvertsEarlyAsSkipped) {
    services->ApplyFaults("ads=skip");
    InitializeAndWaitReady();
    std::optional<ShowResult> result;
    ads().Show("rewardedVideo", [&](ShowResult r) { result = r; });
    // The limit of 1.5 seconds is well below the full five-second countdown, so an advert that ran
    // to its end would miss it.
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 1.5f));
    EXPECT_EQ(*result, ShowResult::Skipped);
}

TEST_F(AdvertsTest, AFailedInitialisationIsReportedAndNothingGetsReady) {
    services->ApplyFaults("ads=fail-init");
    ads().Initialize("1234567", false);
    // Three seconds would be enough for a load, so the single error event also shows that no ready
    // event followed.
    tw.Simulate(3.0f);
    EXPECT_FALSE(ads().IsInitialized());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].rfind("error ", 0), 0u);
}

TEST_F(AdvertsTest, ARemovedListenerHearsNothingMore) {
    ads().Initialize("1234567", false);
    // Removal comes before the load ends. The placement still becomes ready, which proves that the
    // silence is due to the removal and not to a failed load.
    ads().RemoveListener(&recorder);
    tw.Simulate(2.0f);
    EXPECT_TRUE(ads().IsReady("rewardedVideo"));
    EXPECT_TRUE(recorder.events.empty());
}
