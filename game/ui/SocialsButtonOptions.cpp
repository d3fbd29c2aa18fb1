/*
 * Switches two independent menu blocks, one per service, between a signed-in and a signed-out
 * layout. Each layout function shows or hides the panel and the sign-in button, and wires only the
 * buttons that belong to its state. Clicks merely ask a manager to act. The layout changes when
 * that manager's event arrives, so a sign-in that never completes leaves the block as it was.
 */
#include "game/ui/SocialsButtonOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/services/FacebookManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/OptionalUi.h"

namespace {
using optional_ui::Show;

void ShowButton(engine::Button* button, bool visible) {
    if (button) button->gameObject().SetActive(visible);
}

// A handler is wired at most once, however often the events repeat.
template <auto Method, class T> void Wire(engine::Button* button, T* target) {
    // Removing first makes the call repeatable: two sign-in events in a row would otherwise leave
    // two listeners, and one click would then run the handler twice.
    if (!button) return;
    button->onClick.template RemoveListener<Method>(target);
    button->onClick.template AddListener<Method>(target);
}

// Used on the buttons of the state being left, whether or not they were wired before. The first
// layout relies on this, as it unwires buttons that this object has not wired yet.
template <auto Method, class T> void Unwire(engine::Button* button, T* target) {
    if (button) button->onClick.template RemoveListener<Method>(target);
}

// A missing manager counts as signed out. A true result therefore also proves that the instance is
// not null, which ShowAchievements relies on.
bool GoogleIsSignedIn() { return GooglePlayManager::instance && GooglePlayManager::instance->IsSignedIn(); }
} // namespace

void SocialsButtonOptions::OnFirstFrame() {
    // Subscribing comes before reading the state, and the state is then applied by hand, because a
    // sign-in completed before this frame sends no further event to this object.
    GooglePlayManager::onSignedIn.Subscribe<&SocialsButtonOptions::GoogleSignedIn>(this);
    GooglePlayManager::onSigningOut.Subscribe<&SocialsButtonOptions::GoogleSigningOut>(this);
    if (GoogleIsSignedIn())
        GoogleSignedIn();
    else
        GoogleSigningOut();
    FacebookManager::onSignedIn.Subscribe<&SocialsButtonOptions::FacebookSignedIn>(this);
    FacebookManager::onSigningOut.Subscribe<&SocialsButtonOptions::FacebookSigningOut>(this);
    // Asked through the class, so this check needs no instance.
    if (FacebookManager::IsSignedIn())
        FacebookSignedIn();
    else
        FacebookSigningOut();
}

// Mirrors the four subscriptions of OnFirstFrame. One left behind would call into a destroyed
// object.
void SocialsButtonOptions::OnDestroy() {
    GooglePlayManager::onSignedIn.Unsubscribe<&SocialsButtonOptions::GoogleSignedIn>(this);
    GooglePlayManager::onSigningOut.Unsubscribe<&SocialsButtonOptions::GoogleSigningOut>(this);
    FacebookManager::onSignedIn.Unsubscribe<&SocialsButtonOptions::FacebookSignedIn>(this);
    FacebookManager::onSigningOut.Unsubscribe<&SocialsButtonOptions::FacebookSigningOut>(this);
}

void SocialsButtonOptions::GoogleSignedIn() {
    // The event alone is not enough: the options appear only if the manager also reports a
    // signed-in player. Otherwise the block keeps its present layout.
    if (!GoogleIsSignedIn()) return;
    engine::Log("Google Authenticated, updated proper UI");
    Show(googleOptionsPanel, true);
    Wire<&SocialsButtonOptions::ShowAchievements>(googleAchievementsButton, this);
    Wire<&SocialsButtonOptions::ShowLeaderboards>(googleLeaderboardsButton, this);
    Wire<&SocialsButtonOptions::GoogleSignOut>(googleSignOutButton, this);
    ShowButton(googleSignInButton, false);
    Unwire<&SocialsButtonOptions::GoogleSignIn>(googleSignInButton, this);
}

// Does not ask for the state, unlike GoogleSignedIn: the event marks the start of a sign-out, when
// the player may still count as signed in. It also serves as the starting layout for a signed-out
// player.
void SocialsButtonOptions::GoogleSigningOut() {
    engine::Log("Google Not Authenticated, updated proper UI");
    Show(googleOptionsPanel, false);
    Unwire<&SocialsButtonOptions::ShowAchievements>(googleAchievementsButton, this);
    Unwire<&SocialsButtonOptions::ShowLeaderboards>(googleLeaderboardsButton, this);
    Unwire<&SocialsButtonOptions::GoogleSignOut>(googleSignOutButton, this);
    ShowButton(googleSignInButton, true);
    Wire<&SocialsButtonOptions::GoogleSignIn>(googleSignInButton, this);
}

void SocialsButtonOptions::FacebookSignedIn() {
    engine::Log("Facebook Authenticated, updated proper UI");
    Show(facebookOptionsPanel, true);
    Wire<&SocialsButtonOptions::Share>(facebookShareButton, this);
    Wire<&SocialsButtonOptions::FacebookSignOut>(facebookSignOutButton, this);
    ShowButton(facebookSignInButton, false);
    Unwire<&SocialsButtonOptions::FacebookSignIn>(facebookSignInButton, this);
}

// Also the starting layout when nobody is signed in.
void SocialsButtonOptions::FacebookSigningOut() {
    engine::Log("Facebook Not Authenticated, updated proper UI");
    Show(facebookOptionsPanel, false);
    Unwire<&SocialsButtonOptions::Share>(facebookShareButton, this);
    Unwire<&SocialsButtonOptions::FacebookSignOut>(facebookSignOutButton, this);
    ShowButton(facebookSignInButton, true);
    Wire<&SocialsButtonOptions::FacebookSignIn>(facebookSignInButton, this);
}

void SocialsButtonOptions::GoogleSignIn() {
    if (GooglePlayManager::instance) GooglePlayManager::instance->SignIn();
}

void SocialsButtonOptions::GoogleSignOut() {
    if (GooglePlayManager::instance) GooglePlayManager::instance->SignOut();
}

void SocialsButtonOptions::ShowAchievements() {
    // Asks again at the click, since the session may have ended after the button was wired.
    if (GoogleIsSignedIn())
        GooglePlayManager::instance->ShowAchievementsUI();
    else
        engine::Log("Not authenticated");
}

void SocialsButtonOptions::ShowLeaderboards() {
    // The constant takes the place of a single board's id.
    if (GooglePlayManager::instance) GooglePlayManager::instance->ShowLeaderboard(GooglePlayManager::ALL_LEADERBOARDS);
}

void SocialsButtonOptions::FacebookSignIn() {
    if (FacebookManager::instance) FacebookManager::instance->SignIn();
}

void SocialsButtonOptions::FacebookSignOut() {
    if (FacebookManager::instance) FacebookManager::instance->SignOut();
}

void SocialsButtonOptions::Share() {
    // Without a manager the click does nothing, as with the other handlers that test the instance.
    if (FacebookManager::instance) FacebookManager::instance->Share();
}
