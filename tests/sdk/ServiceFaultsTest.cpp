/*
 * Checks how a comma-separated list of service=mode items turns into the failures and delays that
 * the local services act out. Apply changes an existing ServiceFaults item by item, so what it
 * leaves behind depends on order and on earlier calls, while Validate only judges a text and
 * explains what is wrong with it. The last test builds real services and follows the faults from
 * their three sources into the game services.
 */
#include "sdk/ServiceFaults.h"
#include "engine/core/RunInfo.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

// Items are trimmed of spaces. The two cloud items set different fields, so the late read and the
// failed write both hold; an item replaces an earlier one only where they touch the same field.
TEST(ServiceFaultsTest, ItemsSetTheirAspectsAndLaterItemsWin) {
    ServiceFaults f;
    ASSERT_EQ(f.Apply(" gpgs=fail-signin , cloud=late:9.5,cloud=fail-write,ads=fail,firebase=missing,fb=cancel-login"),
              "");
    EXPECT_EQ(f.gameServices.signIn, ServiceFaults::SignIn::Fail);
    EXPECT_EQ(f.gameServices.read, ServiceFaults::Read::Late);
    EXPECT_FLOAT_EQ(f.gameServices.lateReadSeconds, 9.5f);
    EXPECT_TRUE(f.gameServices.failWrite);
    EXPECT_TRUE(f.adverts.failShow);
    EXPECT_EQ(f.analytics.dependencies, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(f.social.login, ServiceFaults::SignIn::Cancel);
    ASSERT_EQ(f.Apply("cloud=never,gpgs=ok"), "");
    EXPECT_EQ(f.gameServices.read, ServiceFaults::Read::Never);
    EXPECT_EQ(f.gameServices.signIn, ServiceFaults::SignIn::Succeed);
    EXPECT_EQ(f.Apply("cloud=late"), "");
    EXPECT_FLOAT_EQ(f.gameServices.lateReadSeconds, 9.5f) << "plain late keeps the delay";
    EXPECT_EQ(f.Apply(""), "");
}

// Delay and outcome are separate fields: cancel-signin after late-signin:2.5 gives a cancelled
// answer that still takes 2.5 seconds. Without a number the delay is 0.5, and ok clears both
// fields.
TEST(ServiceFaultsTest, ALateSignInOrLoginTakesItsSecondsWhateverItsOutcomeUntilOk) {
    ServiceFaults f;
    EXPECT_EQ(f.gameServices.signInSeconds, 0.0f) << "a local sign-in answers at once";
    ASSERT_EQ(f.Apply("gpgs=late-signin"), "");
    EXPECT_FLOAT_EQ(f.gameServices.signInSeconds, 0.5f);
    ASSERT_EQ(f.Apply("gpgs=late-signin:2.5,gpgs=cancel-signin"), "");
    EXPECT_FLOAT_EQ(f.gameServices.signInSeconds, 2.5f);
    EXPECT_EQ(f.gameServices.signIn, ServiceFaults::SignIn::Cancel);
    ASSERT_EQ(f.Apply("gpgs=ok"), "");
    EXPECT_EQ(f.gameServices.signInSeconds, 0.0f);
    EXPECT_EQ(f.social.loginSeconds, 0.0f) << "a local login answers at once";
    ASSERT_EQ(f.Apply("fb=late-login:1.5"), "");
    EXPECT_FLOAT_EQ(f.social.loginSeconds, 1.5f);
    ASSERT_EQ(f.Apply("fb=ok"), "");
    EXPECT_EQ(f.social.loginSeconds, 0.0f);
}

TEST(ServiceFaultsTest, BadItemsAreNamed) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // A rejected mode is quoted whole, number included, so the message shows 'late:-1' and not
    // just the part that failed.
    for (const Case& c : {Case{"gpgs", "service=mode"}, Case{"steam=fail", "'steam'"}, Case{"ads=explode", "'explode'"},
                          Case{"cloud=late:-1", "'late:-1'"}, Case{"cloud=late:soon", "'late:soon'"},
                          Case{"gpgs=late-signin:soon", "'late-signin:soon'"}}) {
        std::string message;
        EXPECT_FALSE(ServiceFaults::Validate(c.text, &message)) << c.text;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
    EXPECT_TRUE(ServiceFaults::Validate("ads=skip"));
}

TEST_F(SdkTest, FaultsComeFromTheSettingsTheLaunchOptionAndTheConfigurationInThatOrder) {
    tw->settings().SetString("Service Faults", "gpgs=fail-setup,ads=fail");
    engine::RunInfo::SetOption("services", "gpgs=ok,cloud=never");
    sdk::Services::Config config;
    config.faults = "social=fail-init,bogus=1";
    // SetUp built its services before these values were set, so they are built again to pick them
    // up. A bad item does not spoil its neighbours: social=fail-init still applies beside bogus=1.
    MakeServices(config);
    const ServiceFaults& f = services->faults();
    EXPECT_FALSE(f.gameServices.failSetup) << "the launch option's gpgs=ok came later";
    EXPECT_TRUE(f.adverts.failShow);
    EXPECT_EQ(f.gameServices.read, ServiceFaults::Read::Never);
    EXPECT_TRUE(f.social.failInit);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << "the bad configuration item is reported";
    EXPECT_EQ(services->localGameServices()->faults().read, ServiceFaults::Read::Never);
}
