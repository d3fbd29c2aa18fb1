#include <atomic>
#include <chrono>
#include <thread>

#include "tests/game/services/ServicesFixture.h"

using namespace services_test;

TEST_F(ServicesTest, EveryServiceManagerFollowsTheManagerPattern) {
    Start();
    EXPECT_EQ(GooglePlayManager::instance, google);
    EXPECT_EQ(FirebaseManager::instance, firebase);
    EXPECT_EQ(FacebookManager::instance, facebook);
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_EQ(PlayerDataCloud::current, google);
    EXPECT_EQ(PlayerDataAnalytics::current, firebase);
    for (engine::Component* manager : std::initializer_list<engine::Component*>{google, firebase, facebook, ads})
        EXPECT_TRUE(manager->gameObject().survivesSceneLoad());
    // The handlers have left the event once it has been raised, so a later raise cannot initialise
    // the same managers again.
    EXPECT_TRUE(LoadingScreen::onInitialize.empty());
    ASSERT_TRUE(StartUpDone());

    // A second set initialises nothing: the first ones keep `instance` and nothing reports twice.
    auto& google2 = world().CreateObject("Google Play Manager 2").AddComponent<GooglePlayManager>();
    auto& firebase2 = world().CreateObject("Firebase Manager 2").AddComponent<FirebaseManager>();
    auto& facebook2 = world().CreateObject("Facebook Manager 2").AddComponent<FacebookManager>();
    auto& ads2 = world().CreateObject("Ads Manager 2").AddComponent<AdsManager>();
    LoadingScreen::onInitialize.Raise();
    tw.Simulate(2.0f);
    EXPECT_EQ(GooglePlayManager::instance, google);
    EXPECT_EQ(FirebaseManager::instance, firebase);
    EXPECT_EQ(FacebookManager::instance, facebook);
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_EQ(log().Count("Config Done"), 1);
    // One report from each of the four sources. A duplicate that reported as well would bring the
    // sum above 4.
    EXPECT_EQ(Reports("Google") + Reports("Firebase") + Reports("Facebook") + Reports("Player Data"), 4);
    for (engine::Component* duplicate :
         std::initializer_list<engine::Component*>{&google2, &firebase2, &facebook2, &ads2})
        world().Destroy(duplicate->gameObject());
    // Lets the destruction take effect, after which the duplicates must have left no handler on
    // the static event.
    tw.Step();
    EXPECT_TRUE(LoadingScreen::onInitialize.empty());
}

TEST_F(ServicesTest, WithoutOnlineServicesTheStartUpStillCompletes) {
    // Taken away before Start(), so the managers find no services when they initialise.
    services.reset();
    Start();
    // Every source reports in the start-up frame itself, each after saying what is missing.
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);
    EXPECT_EQ(Reports("Firebase"), 1);
    EXPECT_EQ(Reports("Facebook"), 1);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(log().Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_FALSE(google->IsSignedIn());
    EXPECT_FALSE(FacebookManager::IsSignedIn());
    // These calls have no expectations of their own: the test passes if they return without an
    // exception and the next frame runs.
    firebase->LevelUp(2);
    ads->ShowDoubleXpAd([](bool) {});
    google->SignOut();
    facebook->Share();
    tw.Step();
}

// The analytics check answers from a worker on the wall clock while headless frames take next to no time: a wait
// for such an answer holds on in real time, so a loaded machine does not fail the test that waits.
TEST_F(ServicesTest, AWaitForAWorkersAnswerHoldsOnInRealTime) {
    std::atomic<bool> answered{false};
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        answered = true;
    });
    const bool held = StepUntil([&] { return answered.load(); }, 0.1f);
    worker.join();
    EXPECT_TRUE(held);
}
