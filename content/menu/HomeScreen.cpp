/*
 * Wires the home screen: it binds the elements of home.json to the components that show the
 * player's progress and the sign-in blocks, and sets up the swap between the main buttons and the
 * quit prompt. Two UINavigation actions do the swap, one on the button group and one on the No
 * button, and each undoes the other. The buttons for the other screens are handed out in the
 * returned struct without a listener, while Invite and Yes get theirs here.
 */
#include "content/menu/HomeScreen.h"

#include "content/menu/XpLevelText.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FacebookManager.h"
#include "game/ui/ScrapCounter.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SocialsButtonOptions.h"
#include "game/ui/UINavigation.h"

namespace content {
namespace {

constexpr const char* HOME_LAYOUT = "home.json";

constexpr UiBinding HOME_BINDINGS[] = {
    {HOME_LAYOUT, "", "Home Screen", UiNeed::Object},
    {HOME_LAYOUT, "", "Home Buttons", UiNeed::Object},
    {HOME_LAYOUT, "", "Classic Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Survival Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Customise Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Settings Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Player Badge", UiNeed::Object},
    {HOME_LAYOUT, "", "Player Badge/XP Level", UiNeed::Text},
    {HOME_LAYOUT, "", "Player Badge/XP Bar", UiNeed::Image},
    {HOME_LAYOUT, "", "Player Badge/Points", UiNeed::Text},
    {HOME_LAYOUT, "", "Player Badge/Scrap", UiNeed::Text},
    {HOME_LAYOUT, "", "Google Sign In Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Google Options", UiNeed::Object},
    {HOME_LAYOUT, "", "Google Options/Achievements Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Google Options/Leaderboards Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Google Options/Google Sign Out Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Facebook Sign In Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Facebook Options", UiNeed::Object},
    {HOME_LAYOUT, "", "Facebook Options/Share Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Facebook Options/Invite Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Facebook Options/Facebook Sign Out Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Quit Prompt", UiNeed::Object},
    {HOME_LAYOUT, "", "Quit Yes Button", UiNeed::Button},
    {HOME_LAYOUT, "", "Quit No Button", UiNeed::Button},
};

} // namespace

std::span<const UiBinding> HomeScreen::Bindings() { return HOME_BINDINGS; }

HomeScreen HomeScreen::Build(MenuContext& context, engine::Transform& parent) {
    HomeScreen s;
    const LayoutView view = context.ui.Build(HOME_LAYOUT, parent);
    s.root = &view.Object("Home Screen");
    // Kept apart from the root because the quit prompt takes the place of this group, not of the
    // whole screen. The prompt must not lie inside the group, or hiding the group would hide it
    // too.
    s.buttons = &view.Object("Home Buttons");
    s.classicButton = &view.Get<engine::Button>("Classic Button");
    s.survivalButton = &view.Get<engine::Button>("Survival Button");
    s.customiseButton = &view.Get<engine::Button>("Customise Button");
    s.settingsButton = &view.Get<engine::Button>("Settings Button");

    // The player's badge follows the XP level and the scrap.
    engine::GameObject& badge = view.Object("Player Badge");
    // The badge needs two components: XpLevelText gets the level, bar and points, and ScrapCounter
    // the scrap text.
    XpLevelText& xp = badge.AddComponent<XpLevelText>();
    xp.levelText = &view.Get<engine::Text>("Player Badge/XP Level");
    xp.xpBar = &view.Get<engine::Image>("Player Badge/XP Bar");
    xp.pointsText = &view.Get<engine::Text>("Player Badge/Points");
    badge.AddComponent<ScrapCounter>().scrapText = &view.Get<engine::Text>("Player Badge/Scrap");

    // The game-services and social blocks show sign-in or the signed-in options.
    SocialsButtonOptions& socials = s.root->AddComponent<SocialsButtonOptions>();
    s.socials = &socials;
    socials.googleSignInButton = &view.Get<engine::Button>("Google Sign In Button");
    socials.googleOptionsPanel = &view.Object("Google Options");
    socials.googleAchievementsButton = &view.Get<engine::Button>("Google Options/Achievements Button");
    socials.googleLeaderboardsButton = &view.Get<engine::Button>("Google Options/Leaderboards Button");
    socials.googleSignOutButton = &view.Get<engine::Button>("Google Options/Google Sign Out Button");
    socials.facebookSignInButton = &view.Get<engine::Button>("Facebook Sign In Button");
    socials.facebookOptionsPanel = &view.Object("Facebook Options");
    socials.facebookShareButton = &view.Get<engine::Button>("Facebook Options/Share Button");
    // SocialsButtonOptions is given the other social buttons but not this one, so its press is
    // handled here.
    s.inviteButton = &view.Get<engine::Button>("Facebook Options/Invite Button");
    // The manager is looked up on each press rather than captured, so a press while there is none
    // does nothing.
    s.inviteButton->onClick.AddListener([] {
        if (FacebookManager::instance) FacebookManager::instance->InviteFriends();
    });
    socials.facebookSignOutButton = &view.Get<engine::Button>("Facebook Options/Facebook Sign Out Button");

    // The quit prompt.
    s.quitPrompt = &view.Object("Quit Prompt");
    s.quitYesButton = &view.Get<engine::Button>("Quit Yes Button");
    s.quitNoButton = &view.Get<engine::Button>("Quit No Button");
    // Sits on the button group itself, not on a button, so isButton keeps its default; it shows
    // the prompt and hides the buttons.
    UINavigation::NavigationAction open;
    open.swapObjects = true;
    open.activateGameObject = s.quitPrompt;
    open.deactivateGameObject = s.buttons;
    s.buttons->AddComponent<UINavigation>().navigationAction = open;
    // Quitting is a tap only: the back key on the prompt means "stay".
    s.quitYesButton->onClick.AddListener([] {
        engine::Log("Quitting");
        engine::Application::Quit();
    });
    // The reverse of open: it hides the prompt and brings the buttons back. isButton is set
    // because this one belongs to a button's object.
    UINavigation::NavigationAction stay;
    stay.isButton = true;
    stay.swapObjects = true;
    stay.activateGameObject = s.buttons;
    stay.deactivateGameObject = s.quitPrompt;
    s.quitNoButton->gameObject().AddComponent<UINavigation>().navigationAction = stay;
    // The focus starts on No, so that confirming without a choice stays in the game.
    s.quitPrompt->AddComponent<ScreenFocus>().firstSelected = s.quitNoButton;
    // Matches the state that open starts from: buttons shown, prompt hidden.
    s.quitPrompt->SetActive(false);

    // The buttons and the prompt have a ScreenFocus each, because they are shown in turn.
    s.buttons->AddComponent<ScreenFocus>().firstSelected = s.classicButton;
    // The root is left active, unlike the Classic, controls and customisation screens, which
    // deactivate theirs before returning.
    return s;
}

} // namespace content
