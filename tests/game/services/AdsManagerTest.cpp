/*
 * Drives the rewarded advert behind the double XP offer through a whole simulated run: start-up,
 * the advert becoming ready, a show request, and the end result reaching the requester. The
 * fixture's recording callback appends each result to one list, so the tests check both the value
 * and the number of calls. Faults select how the simulated service behaves and are applied before
 * Start. Where the service is configured never to become ready, the test calls the manager's ready
 * and finish handlers itself.
 */
#include "tests/game/services/ServicesFixture.h"

using namespace services_test;
using engine::LogLevel;

namespace {

class AdsManagerTest : public ServicesTest {
  protected:
    std::vector<bool> answers;
    // The callback captures this, so it may run only while the fixture is alive. It appends rather
    // than overwrites, so a callback that ran twice would show up as a second entry.
    RewardedAdvert::Callback Record() {
        return [this](bool watched) { answers.push_back(watched); };
    }
    bool Ready() {
        return StepUntil([&] { return ads->IsDoubleXpAdReady(); });
    }
};

// One way an advert can end. The faults string sets up the service, watched is the value the
// requester must receive, and warning tells whether FAILED_WARNING must be logged. Skipped and
// failed adverts both answer false, so only the warning tells them apart.
struct EndCase {
    const char* name;
    const char* faults;
    bool watched;
    bool warning;
};

class AdvertEndTest : public AdsManagerTest, public ::testing::WithParamInterface<EndCase> {};

const char* const FAILED_WARNING = "OnAdvertFinish: The ad did not finish due to an error";

} // namespace

TEST_F(AdsManagerTest, ServesTheLevelsAndReportsNothingAtStartUp) {
    Start();
    EXPECT_EQ(RewardedAdvert::current, ads);
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_EQ(services->localAdverts()->gameId(), "voltrun-local");
    // Readiness needs simulated time: right after Start the advert is not there yet, and Ready
    // steps until it is.
    EXPECT_FALSE(ads->IsDoubleXpAdReady());
    ASSERT_TRUE(Ready());
    EXPECT_EQ(Reports("Ads Manager"), 0);
}

TEST_P(AdvertEndTest, TheRequesterHearsHowTheAdvertEnded) {
    const EndCase& c = GetParam();
    services->ApplyFaults(c.faults);
    Start();
    ASSERT_TRUE(Ready());
    log().Clear();
    ads->ShowDoubleXpAd(Record());
    EXPECT_TRUE(log().Contains("ad ready"));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 10.0f));
    // One more step after the first answer, so that a repeated callback in the next frame would
    // break the comparison with a single entry.
    tw.Step();
    EXPECT_EQ(answers, std::vector<bool>{c.watched});
    EXPECT_TRUE(log().Contains("CAlling back"));
    EXPECT_EQ(log().Contains(LogLevel::Warning, FAILED_WARNING), c.warning);
    EXPECT_FALSE(ads->IsDoubleXpAdReady());

    // Spent until the service has another one: a second request before that only logs.
    log().Clear();
    ads->ShowDoubleXpAd(Record());
    EXPECT_EQ(log().Texts(), std::vector<std::string>{"ad not ready"});
    // A new advert arrives, yet the request refused above is not served with it: the list stays at
    // its one entry from the first show.
    ASSERT_TRUE(Ready());
    tw.Simulate(1.0f);
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, AdvertEndTest,
                         ::testing::Values(EndCase{"Finished", "ads=ok", true, false},
                                           EndCase{"Skipped", "ads=skip", false, false},
                                           EndCase{"Failed", "ads=fail", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ARequestWithoutAnAdvertKeepsOnlyTheLastCallback) {
    services->ApplyFaults("ads=never-ready");
    Start();
    // Readiness is tracked by placement id, so another placement must not make the double XP
    // advert available.
    ads->OnAdvertReady("anotherPlacement");
    EXPECT_FALSE(ads->IsDoubleXpAdReady());

    std::vector<bool> first;
    ads->ShowDoubleXpAd([&](bool watched) { first.push_back(watched); });
    ads->ShowDoubleXpAd(Record());
    EXPECT_EQ(log().Count("ad not ready"), 2);
    tw.Simulate(3.0f);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(answers.empty());

    // The advert becoming ready later shows nothing by itself...
    ads->OnAdvertReady(ads->doubleXpId);
    tw.Simulate(1.0f);
    EXPECT_TRUE(answers.empty());
    // ...and an end reaches only the callback stored last, once.
    ads->OnAdvertFinish(ads->doubleXpId, sdk::ShowResult::Finished);
    ads->OnAdvertFinish(ads->doubleXpId, sdk::ShowResult::Finished);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, ServiceErrorsAreOnlyLogged) {
    services->ApplyFaults("ads=fail-init");
    Start();
    ASSERT_TRUE(StepUntil([&] { return log().CountLevel(LogLevel::Error) > 0; }));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "OnAdvertError: Initialization failed (configured to fail)\n\n"));
    tw.Simulate(3.0f);
    EXPECT_FALSE(ads->IsDoubleXpAdReady());
    // A request after the failed initialisation must not call back either, not even with false.
    ads->ShowDoubleXpAd(Record());
    tw.Simulate(1.0f);
    EXPECT_TRUE(answers.empty());
}
