/*
 * Runs the networked services against a loopback port where no server answers. Sign-in must fail
 * through the callback, saved games must answer as for a signed-out player, and analytics events
 * must wait in a file for a later run. Make builds the services on the same world and address each
 * time, so calling it again after a reset plays the next run of the game. Answers depend on real
 * network attempts, so the tests wait in real time instead of simulating frames.
 */
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/LoopbackPort.h"

#include "sdk/DeviceAccount.h"
#include "sdk/NetworkAnalytics.h"
#include "sdk/NetworkGameServices.h"
#include "sdk/PrivateFile.h"
#include "sdk/ServerConnection.h"
#include "sdk/ServiceOutbox.h"
#include "sdk/Services.h"
#include "tests/support/TestWorld.h"

using namespace sdk;

namespace {

class NetworkOfflineTest : public ::testing::Test {
  protected:
    // Declared before the services, so it is destroyed after them; they are built on its world and
    // must not outlive it.
    voltrun::TestWorld tw;
    std::string url = "http://127.0.0.1:" + std::to_string(voltrun::DeadLoopbackPort());
    std::unique_ptr<Services> services;

    void SetUp() override { Make(); }
    void Make() {
        Services::Config config;
        config.servicesUrl = url;
        // Short retry pauses let several attempts fit well inside the ten seconds that WaitFor
        // allows.
        config.retryMinSeconds = 0.05;
        config.retryMaxSeconds = 0.2;
        services = std::make_unique<Services>(tw.world(), config);
    }
    // Network answers take real time.
    template <class Pred> bool WaitFor(Pred done, double seconds = 10.0) { return tw.StepUntilReal(done, seconds); }
};

} // namespace

TEST_F(NetworkOfflineTest, TheServicesUrlChoosesTheNetworkedBackends) {
    EXPECT_NE(services->networkGameServices(), nullptr);
    EXPECT_NE(services->networkAnalytics(), nullptr);
    EXPECT_EQ(services->localGameServices(), nullptr);
    EXPECT_EQ(services->servicesUrl(), url);
    // The first services must be gone before the setting changes, because the address is chosen
    // when services are built. The new ones get no config, so the address comes from the settings.
    services.reset();
    tw.world().settings().SetString(Services::SERVICES_URL_KEY, "ftp://nowhere");
    services = std::make_unique<Services>(tw.world());
    EXPECT_NE(services->localGameServices(), nullptr) << "an address that cannot be used leaves the local services";
    EXPECT_TRUE(tw.log().CountLevel(engine::LogLevel::Error) >= 1);
}

TEST_F(NetworkOfflineTest, AnUnreachableServerFailsTheSignInAndTheSavedGamesAnswerAsForASignedOutPlayer) {
    GameServices& games = services->gameServices();
    ASSERT_TRUE(games.Activate({}).ok());
    std::optional<SignInStatus> status;
    ASSERT_TRUE(games.Authenticate([&](SignInStatus s) { status = s; }).ok());
    EXPECT_FALSE(status.has_value()) << "the answer comes later, through the frame loop";
    ASSERT_TRUE(WaitFor([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SignInStatus::Failed);
    EXPECT_FALSE(games.IsAuthenticated());

    // Signed out, the saved games answer as the services do for a signed-out player.
    std::optional<SavedGameRequestStatus> open;
    ASSERT_TRUE(games.OpenWithAutomaticConflictResolution("PlayerData", DataSource::ReadCacheOrNetwork,
                                                          ConflictResolutionStrategy::UseOriginal,
                                                          [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
                                                              open = s;
                                                          })
                    .ok());
    ASSERT_TRUE(WaitFor([&] { return open.has_value(); }));
    EXPECT_EQ(*open, SavedGameRequestStatus::AuthenticationError);

    // The device account was made on the way, for this player's user only, and its secret is never logged.
    const auto file = tw.dataDir() / DeviceAccount::FILE_NAME;
    ASSERT_TRUE(PrivateFile::IsOwnerOnly(file));
    std::string error;
    // The file exists by now, so this loads the account that the sign-in made, and its secret can
    // be searched for in each log entry.
    auto account = DeviceAccount::LoadOrCreate(file, &error);
    ASSERT_TRUE(account);
    for (const auto& e : tw.log().entries()) EXPECT_EQ(e.text.find(account->secret()), std::string::npos) << e.text;
}

TEST_F(NetworkOfflineTest, EventsMadeWhileTheServerIsAwayWaitInTheDataFolderForALaterRun) {
    Analytics& analytics = services->analytics();
    analytics.LogEvent("level_up", {AnalyticsParameter("character", "Ball"), AnalyticsParameter("level", 3)});
    analytics.LogEvent("Survival_Completed_3", "Zombies_Scrapped", 37);
    // The space and the exclamation mark make this name invalid, so the event is dropped and two
    // of the three calls end up in the queue.
    analytics.LogEvent("bad name!");
    ASSERT_TRUE(WaitFor([&] { return services->connection()->queuedWrites() == 2; }));
    services.reset(); // the game quits with the server still away
    tw.Restart();

    // Reads the queue file directly, with no services running that could change it. An empty text
    // from Load means that it found no error.
    ServiceOutbox box(tw.dataDir() / "services-queue.json");
    EXPECT_EQ(box.Load(), "");
    ASSERT_EQ(box.items().size(), 2u);
    EXPECT_NE(box.items()[0].body.find("\"level_up\""), std::string::npos);
    // The number stands without quotes, so the value was kept as a number and not turned into
    // text.
    EXPECT_NE(box.items()[1].body.find("\"Zombies_Scrapped\":37"), std::string::npos);

    // Nothing is logged in this run, so a count of 2 can come only from the file.
    Make();
    ASSERT_TRUE(WaitFor([&] { return services->connection()->queuedWrites() == 2; }))
        << "the next run takes them up again";
}
