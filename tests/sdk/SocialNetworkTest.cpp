/*
 * Tests login, sharing, app requests and activation on the local social network. Init has to
 * finish before a login can succeed, and sharing and app requests need that login. Answers come
 * through callbacks in later frames, so the tests step the world before looking at them. A login
 * is kept in storage, so it can be followed across Restart.
 */
#include <optional>

#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

class Social : public SdkTest {
  protected:
    SocialNetwork& social() { return services->social(); }
    // Waits for the callback, which also runs when initialisation fails. Callers that depend on
    // success must check IsInitialized themselves.
    void Init() {
        bool done = false;
        social().Init([&] { done = true; });
        EXPECT_FALSE(done) << "the callback never runs inside Init";
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    // Asks for two fixed permissions, which the token is later expected to list in the same order.
    // If no answer comes, the test is marked failed and an empty result is returned, so callers
    // need not handle a missing one.
    LoginResult LogIn() {
        const std::vector<std::string> permissions{"public_profile", "email"};
        std::optional<LoginResult> result;
        social().LogInWithReadPermissions(permissions, [&](const LoginResult& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value_or(LoginResult{});
    }
};

} // namespace

TEST_F(Social, ALoginLastsAcrossRunsUntilLogOut) {
    Init();
    ASSERT_TRUE(social().IsInitialized());
    EXPECT_FALSE(social().IsLoggedIn());
    const LoginResult r = LogIn();
    EXPECT_FALSE(r.cancelled);
    EXPECT_TRUE(r.error.empty());
    ASSERT_TRUE(social().IsLoggedIn());
    // Kept as a copy, because Restart destroys the services that hold the token.
    const std::string id = social().CurrentAccessToken()->userId;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(r.accessToken.userId, id);
    EXPECT_EQ(social().CurrentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "email"}));

    Restart();
    EXPECT_FALSE(social().IsLoggedIn()) << "not before Init";
    Init();
    ASSERT_TRUE(social().IsLoggedIn()) << "no dialog needed for a login still valid";
    EXPECT_EQ(social().CurrentAccessToken()->userId, id);

    social().LogOut();
    EXPECT_FALSE(social().IsLoggedIn());
    // Restarting once more shows that the logout was stored too and did not merely clear the
    // running object.
    Restart();
    Init();
    EXPECT_FALSE(social().IsLoggedIn());
    EXPECT_EQ(LogIn().accessToken.userId, id) << "the same local account logs in again";
}

namespace {

// The two flags exclude each other: a cancelled login carries no error text, and a failed one is
// not marked as cancelled.
struct LoginCase {
    const char* name;
    const char* faults;
    bool cancelled;
    bool failed;
};

class LoginOutcomes : public Social, public ::testing::WithParamInterface<LoginCase> {};

} // namespace

TEST_P(LoginOutcomes, CancelAndFailureLeaveThePlayerLoggedOut) {
    // Applied before Init, which still completes because these faults concern the login alone.
    services->ApplyFaults(GetParam().faults);
    Init();
    const LoginResult r = LogIn();
    EXPECT_EQ(r.cancelled, GetParam().cancelled);
    EXPECT_EQ(!r.error.empty(), GetParam().failed);
    EXPECT_FALSE(r.rawResult.empty());
    EXPECT_FALSE(social().IsLoggedIn());
}

// The names facebook and fb both reach the social service, so the cases cover the two spellings as
// well as the two outcomes.
INSTANTIATE_TEST_SUITE_P(Faults, LoginOutcomes,
                         ::testing::Values(LoginCase{"Cancelled", "facebook=cancel-login", true, false},
                                           LoginCase{"Failed", "fb=fail-login", false, true}),
                         sdktest::CaseName());

TEST_F(Social, AFailedInitLeavesItUninitialisedAndLoginsFail) {
    services->ApplyFaults("social=fail-init");
    Init();
    EXPECT_FALSE(social().IsInitialized());
    // The login still answers, with an error, instead of leaving the caller waiting.
    EXPECT_FALSE(LogIn().error.empty());
}

TEST_F(Social, ShareOpensItsLinkThroughTheHookAndNeedsALogin) {
    std::vector<std::string> opened;
    // The hook records links instead of opening them. It receives a view, so the text is copied
    // into the list.
    services->SetOpenUrl([&](std::string_view url) { opened.emplace_back(url); });
    Init();
    FeedShareContent content;
    content.link = "https://play.google.com/store/apps/details?id=com.example.voltrun";
    content.linkName = "Voltrun";
    std::optional<ShareResult> result;
    social().FeedShare(content, [&](const ShareResult& r) { result = r; });
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->error.empty()) << "logged out";
    EXPECT_TRUE(opened.empty());

    LogIn();
    // Cleared before each new request so that a value afterwards proves a new answer.
    result.reset();
    social().FeedShare(content, [&](const ShareResult& r) { result = r; });
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->error.empty());
    EXPECT_FALSE(result->postId.empty());
    EXPECT_EQ(opened, std::vector<std::string>{content.link});

    // Only plain web links are handed to the platform.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b", ""}) {
        // Other schemes, a space in the address and an empty link must each be refused, although
        // the player is now logged in.
        content.link = bad;
        result.reset();
        social().FeedShare(content, [&](const ShareResult& r) { result = r; });
        tw.Step();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->error.empty()) << bad;
    }
    // Still only the link from the good share, so no refused one reached the hook.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Social, ByDefaultALinkIsOnlyLogged) {
    Init();
    LogIn();
    FeedShareContent content;
    content.link = "https://voltrun.example/store";
    // No hook is set and no callback is given. The log is checked without stepping a frame, so the
    // line must be written during the call.
    social().FeedShare(content, nullptr);
    EXPECT_TRUE(log().Contains("Open URL: https://voltrun.example/store"));
}

TEST_F(Social, AppRequestsNeedALogin) {
    Init();
    std::optional<AppRequestResult> result;
    social().AppRequest("Hey! Come and play Voltrun with me! :)", "Voltrun App Request",
                        [&](const AppRequestResult& r) { result = r; });
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->error.empty());
    // The same request is repeated after logging in, so the login is what turns the error into a
    // request id.
    LogIn();
    result.reset();
    social().AppRequest("Hey! Come and play Voltrun with me! :)", "Voltrun App Request",
                        [&](const AppRequestResult& r) { result = r; });
    tw.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->error.empty());
    EXPECT_FALSE(result->requestId.empty());
}

TEST_F(Social, ActivationIsCountedOnceInitialised) {
    social().ActivateApp();
    Init();
    social().ActivateApp();
    // Two calls give a count of one, as the call made before Init is not counted.
    EXPECT_EQ(services->localSocial()->appActivations(), 1);
}
