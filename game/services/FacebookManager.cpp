/*
 * Starts the social network SDK, logs the player in and out, and sends invites and shares. At
 * start-up control runs from Initialize through the SDK's callback to OnInitComplete, then either
 * to a progress report or to SignIn, whose answer arrives in OnLoginResult. The login outcome is
 * stored under USE_FACEBOOK and decides whether the next start tries to log in again. The init and
 * login callbacks hold a weak token of alive, so they do nothing once OnDestroy has run.
 */
#include "game/services/FacebookManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Services.h"
#include "sdk/SocialNetwork.h"

bool FacebookManager::isFBInitDone = false;
engine::StaticEvent<> FacebookManager::onSignedIn;
engine::StaticEvent<> FacebookManager::onSigningOut;

engine::StaticReset FacebookManager::staticReset([] {
    isFBInitDone = false;
});

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

void FacebookManager::OnCreate() { SubscribeInitialize(); }

void FacebookManager::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    ReleaseInstance();
    alive.reset();
}

sdk::SocialNetwork* FacebookManager::Social() const {
    sdk::Services* services = sdk::Services::Find(engine());
    return services ? &services->social() : nullptr;
}

void FacebookManager::Report() {
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress(std::string(LOADING_SOURCE));
}

void FacebookManager::Initialize() {
    if (!ClaimInstance()) return;

    if (sdk::SocialNetwork* social = Social()) {
        std::weak_ptr<int> token = alive;
        social->Init([this, token] {
            if (!token.expired()) OnInitComplete();
        });
    } else {
        // Without the service this takes the failure branch there, so the loading screen still
        // gets its report.
        OnInitComplete();
    }
    FinishInitialize();
}

void FacebookManager::OnInitComplete() {
    sdk::SocialNetwork* social = Social();
    if (!social || !social->IsInitialized()) {
        engine::Log("Failed to Initialize the Facebook SDK");
        Report();
        return;
    }
    social->ActivateApp();
    engine::Log("Initialized the Facebook SDK");
    // A missing setting counts as 1, so a first start tries to log in; a stored 0 goes straight to
    // the report.
    if (engine().settings().GetInt(USE_FACEBOOK, 1) != 0) {
        SignIn();
        // Set after SignIn, which reads it: when the SDK is already logged in, SignIn returns at
        // once and reports to the loading screen only while the flag is false.
        isFBInitDone = true;
    } else {
        Report();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Login and logout

bool FacebookManager::IsSignedIn() {
    // Being static, this has no engine() to call and asks the current engine; with no engine or no
    // services the answer is false.
    engine::Engine* world = engine::Engine::CurrentOrNull();
    sdk::Services* services = world ? sdk::Services::Find(*world) : nullptr;
    return services && services->social().IsLoggedIn();
}

void FacebookManager::SignIn() {
    sdk::SocialNetwork* social = Social();
    if (!social || !social->IsInitialized()) {
        // The start-up step still owes its report when the SDK cannot log in at all.
        if (!isFBInitDone) Report();
        return;
    }
    if (social->IsLoggedIn()) {
        if (!isFBInitDone) Report();
        return;
    }
    std::weak_ptr<int> token = alive;
    social->LogInWithReadPermissions(logInPermissions, [this, token](const sdk::LoginResult& result) {
        if (!token.expired()) OnLoginResult(result);
    });
}

void FacebookManager::OnLoginResult(const sdk::LoginResult& result) {
    sdk::SocialNetwork* social = Social();
    const std::optional<sdk::AccessToken> access = social ? social->CurrentAccessToken() : std::nullopt;
    // The SDK's own state decides, not the result argument, which only supplies the log text.
    if (social && social->IsLoggedIn() && access) {
        // The user id names the account; the token itself never leaves the SDK.
        engine::Log("FB User ID: " + access->userId);
        onSignedIn.Raise();
        engine().settings().SetInt(USE_FACEBOOK, 1);
    } else {
        engine::Log("User cancelled FB login: " + result.rawResult);
        engine().settings().SetInt(USE_FACEBOOK, 0);
    }
    Report();
}

void FacebookManager::SignOut() {
    sdk::SocialNetwork* social = Social();
    if (!social || !social->IsLoggedIn()) return;
    // Raised while the login still stands, so handlers run before the session ends.
    onSigningOut.Raise();
    social->LogOut();
}

// ---------------------------------------------------------------------------------------------------------
// Invites and sharing

void FacebookManager::InviteFriends() {
    sdk::SocialNetwork* social = Social();
    if (!social || !social->IsLoggedIn()) return;
    social->AppRequest(INVITE_MESSAGE, INVITE_TITLE, nullptr);
}

// storePageLink must not already hold a query, since "?id=" opens one.
std::string FacebookManager::StorePageUrl() const { return storePageLink + "?id=" + appPackageId; }

void FacebookManager::Share() {
    sdk::SocialNetwork* social = Social();
    if (!social || !social->IsLoggedIn()) return;
    sdk::FeedShareContent content;
    content.link = StorePageUrl();
    content.linkName = std::string(SHARE_LINK_NAME);
    social->FeedShare(content, nullptr);
}
