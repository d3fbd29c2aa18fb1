/*
 * Follows the social login from initialisation through sign-in, sign-out and restart, and checks
 * what inviting and sharing send out. The stored USE_FACEBOOK setting carries the player's choice
 * between runs: a declined login turns it off and the next start does not ask, while logging out
 * leaves it on. Most tests run against the simulated network, steered by faults. The last one
 * installs a recording network before Start, to inspect the exact texts handed over.
 */
#include "sdk/SocialNetwork.h"
#include "tests/game/services/ServicesFixture.h"

using namespace services_test;

namespace {

class FacebookManagerTest : public ServicesTest {
  protected:
    // Counts login dialogs that were answered, whether accepted or not, by the line each answer
    // logs. Zero therefore means that no login was answered in the captured log.
    int LoginsAnswered() {
        int n = 0;
        for (const std::string& line : log().Texts())
            n += line.starts_with("FB User ID: ") || line.starts_with("User cancelled FB login: ") ? 1 : 0;
        return n;
    }
};

/// A logged-in social network that records what the game asks of it.
class RecordingSocial : public sdk::SocialNetwork {
  public:
    std::vector<std::string> requests;
    std::vector<sdk::FeedShareContent> shares;
    bool loggedIn = true;

    // Answers within the call itself, so a test using this network need not step time for
    // initialisation.
    void Init(InitCallback callback) override {
        if (callback) callback();
    }
    bool IsInitialized() const override { return true; }
    void ActivateApp() override {}
    // The login callback is never called. With loggedIn true from the start, the game has to rely
    // on IsLoggedIn instead.
    void LogInWithReadPermissions(std::span<const std::string>, LoginCallback) override {}
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<sdk::AccessToken> CurrentAccessToken() const override {
        return loggedIn ? std::optional<sdk::AccessToken>(sdk::AccessToken{"42", {}, 0}) : std::nullopt;
    }
    void LogOut() override { loggedIn = false; }
    void AppRequest(std::string_view message, std::string_view title, AppRequestCallback callback) override {
        // The suffix makes a passed callback visible in the recorded text, so an exact comparison
        // also proves that none was given.
        requests.push_back(std::string(message) + " | " + std::string(title) + (callback ? " | callback" : ""));
    }
    void FeedShare(const sdk::FeedShareContent& content, ShareCallback callback) override {
        shares.push_back(content);
        if (callback) requests.push_back("share callback");
    }
};

} // namespace

TEST_F(FacebookManagerTest, AFirstStartLogsInAndReportsOnce) {
    EventCounter signedIn(FacebookManager::onSignedIn);
    Start();
    ASSERT_TRUE(StartUpDone());
    EXPECT_TRUE(log().Contains("Initialized the Facebook SDK"));
    EXPECT_TRUE(FacebookManager::IsSignedIn());
    EXPECT_EQ(signedIn.count, 1);
    // The default of -1 tells a missing setting apart from a stored 0.
    EXPECT_EQ(settings().GetInt(FacebookManager::USE_FACEBOOK, -1), 1);
    EXPECT_EQ(Reports("Facebook"), 1);
    EXPECT_EQ(services->localSocial()->appActivations(), 1);
    bool userIdLogged = false;
    // The prefix is 12 characters long, so a longer line has an actual id after it.
    for (const std::string& line : log().Texts()) userIdLogged |= line.starts_with("FB User ID: ") && line.size() > 12;
    EXPECT_TRUE(userIdLogged);

    // Signing in again from the menus while logged in does nothing at all.
    facebook->SignIn();
    tw.Simulate(1.0f);
    EXPECT_EQ(signedIn.count, 1);
    EXPECT_EQ(LoginsAnswered(), 1);
    EXPECT_EQ(Reports("Facebook"), 1);
}

TEST_F(FacebookManagerTest, AValidLoginFromTheLastRunNeedsNoDialog) {
    Start();
    ASSERT_TRUE(StartUpDone());
    Restart();
    // Created after the restart, so the sign-in of the first run is not counted. The second run
    // must be signed in without raising the event.
    EventCounter signedIn(FacebookManager::onSignedIn);
    Start();
    ASSERT_TRUE(StartUpDone());
    EXPECT_TRUE(FacebookManager::IsSignedIn());
    EXPECT_EQ(Reports("Facebook"), 1);
    EXPECT_EQ(LoginsAnswered(), 0);
    EXPECT_EQ(signedIn.count, 0);
}

TEST_F(FacebookManagerTest, ADeclinedLoginIsNotTriedAgainAtTheNextStart) {
    // A cancelled and a failed login are treated alike: both log the cancel line, store 0 and
    // still report once, so start-up is not held up.
    for (const char* fault : {"facebook=cancel-login", "facebook=fail-login"}) {
        SCOPED_TRACE(fault);
        services->ApplyFaults(fault);
        EventCounter signedIn(FacebookManager::onSignedIn);
        Start();
        ASSERT_TRUE(StartUpDone());
        bool cancelled = false;
        for (const std::string& line : log().Texts()) cancelled |= line.starts_with("User cancelled FB login: {");
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(signedIn.count, 0);
        EXPECT_EQ(settings().GetInt(FacebookManager::USE_FACEBOOK, -1), 0);
        EXPECT_EQ(Reports("Facebook"), 1);

        Restart();
        Start();
        ASSERT_TRUE(StepUntil([&] { return Reports("Facebook") == 1; }));
        tw.Simulate(1.0f);
        EXPECT_EQ(LoginsAnswered(), 0);
        EXPECT_FALSE(FacebookManager::IsSignedIn());
        // Without this the second pass would begin with the stored 0 and never reach the login
        // that its fault is meant to break.
        settings().SetInt(FacebookManager::USE_FACEBOOK, 1); // the player logs in from the menus next time
        Restart();
    }
}

TEST_F(FacebookManagerTest, AFailedInitialisationStillReports) {
    services->ApplyFaults("facebook=fail-init");
    Start();
    ASSERT_TRUE(StepUntil([&] { return Reports("Facebook") == 1; }));
    EXPECT_TRUE(log().Contains("Failed to Initialize the Facebook SDK"));
    tw.Simulate(1.0f);
    EXPECT_EQ(LoginsAnswered(), 0);
    EXPECT_EQ(Reports("Facebook"), 1);
    // A failed initialisation says nothing about the player's choice, so the setting must stay
    // unwritten rather than become 0.
    EXPECT_FALSE(settings().HasKey(FacebookManager::USE_FACEBOOK));
}

TEST_F(FacebookManagerTest, LoggingOutWarnsFirstAndTheNextStartLogsInAgain) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // Notes whether the login still existed when the event arrived, which shows that listeners are
    // told before the logout takes place.
    struct Order {
        bool loggedInWhenWarned = false;
        void Warned() { loggedInWhenWarned = FacebookManager::IsSignedIn(); }
    } order;
    FacebookManager::onSigningOut.Subscribe<&Order::Warned>(&order);
    facebook->SignOut();
    // The event holds a pointer to the local object, so it must be removed before the test
    // returns.
    FacebookManager::onSigningOut.Unsubscribe<&Order::Warned>(&order);
    EXPECT_TRUE(order.loggedInWhenWarned);
    EXPECT_FALSE(FacebookManager::IsSignedIn());
    EXPECT_EQ(settings().GetInt(FacebookManager::USE_FACEBOOK, -1), 1); // logging out keeps the choice

    Restart();
    EventCounter signedIn(FacebookManager::onSignedIn);
    Start();
    ASSERT_TRUE(StartUpDone());
    EXPECT_EQ(signedIn.count, 1);
    EXPECT_TRUE(FacebookManager::IsSignedIn());
}

TEST_F(FacebookManagerTest, SharingOpensTheStorePageOfTheGame) {
    std::vector<std::string> opened;
    // The address arrives as a view, and emplace_back builds an owned string from it that stays
    // valid after the call.
    services->SetOpenUrl([&](std::string_view url) { opened.emplace_back(url); });
    Start();
    ASSERT_TRUE(StartUpDone());
    facebook->Share();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.voltrun.game"});
    facebook->InviteFriends();
    EXPECT_TRUE(log().Contains("Social network: app request \"Voltrun App Request\" sent"));

    // Once signed out, both actions must do nothing at all: no page is opened and not one line is
    // logged.
    facebook->SignOut();
    log().Clear();
    facebook->Share();
    facebook->InviteFriends();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(FacebookManagerTest, InvitesAndSharesCarryTheGamesTexts) {
    auto social = std::make_unique<RecordingSocial>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the recordings remain readable while the services own it.
    RecordingSocial& recording = *social;
    services->SetSocial(std::move(social));
    Start();
    facebook->InviteFriends();
    facebook->Share();
    // A single entry also proves that sharing passed no callback, as that would have added a
    // second one.
    EXPECT_EQ(recording.requests,
              std::vector<std::string>{"Hey! Come and play Voltrun with me! :) | Voltrun App Request"});
    // Stops the test when nothing was shared, because indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(recording.shares.size(), 1u);
    const sdk::FeedShareContent& share = recording.shares[0];
    EXPECT_EQ(share.link, "https://play.google.com/store/apps/details?id=com.voltrun.game");
    EXPECT_EQ(share.linkName, "Voltrun");
    EXPECT_TRUE(share.toId.empty() && share.linkCaption.empty() && share.linkDescription.empty() &&
                share.picture.empty() && share.mediaSource.empty());
}
