#include "content/menu/HomeScreen.h"

#include <string>

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/XpLevelText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/FacebookManager.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/ScrapCounter.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SocialsButtonOptions.h"
#include "game/ui/UINavigation.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

// Re-anchors an element (and a button's base, when it has one) to a point of its parent.
void Anchor(engine::Transform& parent, engine::GameObject& element, const Vec2& anchor, const Vec2& offset) {
    engine::RectTransform* rt = element.GetComponent<engine::RectTransform>();
    const Vec2 size = rt->sizeDelta();
    const Vec2 old = rt->anchoredPosition();
    UiFactory::Place(*rt, anchor, size, offset);
    if (engine::Transform* base = parent.Find(element.name() + " Base")) {
        engine::RectTransform* b = base->gameObject().GetComponent<engine::RectTransform>();
        const Vec2 drop = b->anchoredPosition() - old;
        UiFactory::Place(*b, anchor, b->sizeDelta(), offset + drop);
    }
    if (engine::Transform* shadow = parent.Find(element.name() + " Shadow")) {
        engine::RectTransform* b = shadow->gameObject().GetComponent<engine::RectTransform>();
        const Vec2 drop = b->anchoredPosition() - old;
        UiFactory::Place(*b, anchor, b->sizeDelta(), offset + drop);
    }
}

engine::Button& BigButton(engine::Transform& parent, const char* name, const char* label, const char* caption, float y,
                          const Vec4& colour, engine::Texture* icon) {
    engine::Button& b = MenuWidgets::Button(parent, name, label, {580.0f, 100.0f}, Vec2(0.0f), colour, 46.0f);
    if (engine::Transform* l = b.transform().Find("Label")) {
        l->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({40.0f, 11.0f});
        l->gameObject().GetComponent<engine::Text>()->SetColor(Style::INK);
    }
    MenuWidgets::Label(b.transform(), "Caption", caption, 22.0f, Style::Alpha(Style::INK, 0.75f), {500.0f, 30.0f},
                       {40.0f, -29.0f}, engine::TextAnchor::MiddleCenter, true);
    UiFactory::MakeIcon(b.transform(), "Icon", icon, Style::Alpha(Style::INK, 0.8f), {64.0f, 64.0f}, {-235.0f, 0.0f});
    Anchor(parent, b.gameObject(), {0.0f, 1.0f}, {345.0f, y});
    return b;
}

} // namespace

HomeScreen HomeScreen::Build(MenuContext& context, engine::Transform& parent) {
    HomeScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Home Screen");
    s.root = &rootRect.gameObject();
    engine::RectTransform& groupRect = UiFactory::MakeStretched(rootRect.transform(), "Home Buttons");
    s.buttons = &groupRect.gameObject();
    engine::Transform& g = groupRect.transform();

    // A shade behind the left column keeps it readable over the stage.
    engine::Image& shade = UiFactory::MakeImage(g, "Column Shade", Style::Alpha(Style::INK, 0.5f), Vec2(0.0f));
    shade.rectTransform()->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {700.0f, 0.0f}, {0.0f, 0.0f});
    shade.SetRaycastTarget(false);

    engine::Text& title = MenuWidgets::Label(g, "Title", "VOLTRUN", 128.0f, Style::CYAN, {680.0f, 150.0f}, Vec2(0.0f),
                                             engine::TextAnchor::MiddleCenter, true);
    UiFactory::Place(*title.rectTransform(), {0.0f, 1.0f}, {680.0f, 150.0f}, {350.0f, -100.0f});
    engine::Text& tag = MenuWidgets::Label(g, "Tagline", "ROLL IN. POWER UP. SCRAP THEM ALL.", 28.0f, Style::YELLOW,
                                           {680.0f, 40.0f}, Vec2(0.0f), engine::TextAnchor::MiddleCenter, true);
    UiFactory::Place(*tag.rectTransform(), {0.0f, 1.0f}, {680.0f, 40.0f}, {350.0f, -178.0f});

    s.classicButton =
        &BigButton(g, "Classic Button", "CLASSIC", "BEAT THE CLOCK", -265.0f, Style::CYAN, context.art.star);
    s.survivalButton =
        &BigButton(g, "Survival Button", "SURVIVAL", "ENDLESS WAVES", -380.0f, Style::ORANGE, context.art.ring);
    s.customiseButton = &BigButton(g, "Customise Button", "CUSTOMISE", "WEAPONS, ARMOUR, SKINS", -495.0f, Style::PINK,
                                   context.art.gear);
    s.settingsButton =
        &BigButton(g, "Settings Button", "SETTINGS", "SOUND AND CONTROLS", -610.0f, Style::PURPLE, context.art.chevron);

    // The player's badge, top right.
    engine::GameObject& badge = MenuWidgets::Card(g, "Player Badge", {560.0f, 130.0f}, Vec2(0.0f), Style::YELLOW);
    Anchor(g, badge, {1.0f, 1.0f}, {-320.0f, -100.0f});
    engine::Transform& b = badge.transform();
    engine::Text& level = MenuWidgets::Label(b, "XP Level", "LVL 1", 44.0f, Style::YELLOW, {170.0f, 60.0f},
                                             {-180.0f, 22.0f}, engine::TextAnchor::MiddleCenter, true);
    engine::Image& bar = UiFactory::MakeBar(b, "XP Bar", Style::TRACK, Style::YELLOW, {300.0f, 22.0f}, {90.0f, 26.0f});
    UiFactory::MakeIcon(b, "Points Icon", context.art.star, Style::GREEN, {44.0f, 44.0f}, {-60.0f, -32.0f});
    engine::Text& points = MenuWidgets::Label(b, "Points", "0", 34.0f, Style::GREEN, {90.0f, 50.0f}, {0.0f, -32.0f},
                                              engine::TextAnchor::MiddleLeft, true);
    UiFactory::MakeIcon(b, "Scrap Icon", context.art.gear, Style::ORANGE, {44.0f, 44.0f}, {90.0f, -32.0f});
    engine::Text& scrap = MenuWidgets::Label(b, "Scrap", "0", 34.0f, Style::ORANGE, {140.0f, 50.0f}, {175.0f, -32.0f},
                                             engine::TextAnchor::MiddleLeft, true);
    XpLevelText& xp = badge.AddComponent<XpLevelText>();
    xp.levelText = &level;
    xp.xpBar = &bar;
    xp.pointsText = &points;
    badge.AddComponent<ScrapCounter>().scrapText = &scrap;

    // The game-services and social blocks, bottom left.
    SocialsButtonOptions& socials = s.root->AddComponent<SocialsButtonOptions>();
    s.socials = &socials;
    engine::GameObject& google = MenuWidgets::Card(g, "Google Card", {280.0f, 190.0f}, Vec2(0.0f), Style::GOOGLE);
    Anchor(g, google, {0.0f, 0.0f}, {195.0f, 115.0f});
    MenuWidgets::Label(google.transform(), "Title", "PLAY GAMES", 26.0f, Style::GOOGLE, {260.0f, 36.0f}, {0.0f, 70.0f},
                       engine::TextAnchor::MiddleCenter, true);
    socials.googleSignInButton = &MenuWidgets::Button(google.transform(), "Google Sign In Button", "SIGN IN",
                                                      {230.0f, 70.0f}, {0.0f, -5.0f}, Style::GOOGLE, 32.0f);
    engine::GameObject& gOptions = UiFactory::MakeStretched(google.transform(), "Google Options").gameObject();
    socials.googleOptionsPanel = &gOptions;
    socials.googleAchievementsButton = &MenuWidgets::Button(gOptions.transform(), "Achievements Button", "AWARDS",
                                                            {118.0f, 56.0f}, {-62.0f, 12.0f}, Style::GOOGLE, 24.0f);
    socials.googleLeaderboardsButton = &MenuWidgets::Button(gOptions.transform(), "Leaderboards Button", "RANKS",
                                                            {118.0f, 56.0f}, {62.0f, 12.0f}, Style::GOOGLE, 24.0f);
    socials.googleSignOutButton = &MenuWidgets::Button(gOptions.transform(), "Google Sign Out Button", "SIGN OUT",
                                                       {242.0f, 46.0f}, {0.0f, -56.0f}, Style::GREY, 24.0f);
    gOptions.SetActive(false);

    engine::GameObject& facebook = MenuWidgets::Card(g, "Facebook Card", {280.0f, 190.0f}, Vec2(0.0f), Style::FACEBOOK);
    Anchor(g, facebook, {0.0f, 0.0f}, {495.0f, 115.0f});
    MenuWidgets::Label(facebook.transform(), "Title", "FACEBOOK", 26.0f, Style::Shade(Style::FACEBOOK, 1.6f),
                       {260.0f, 36.0f}, {0.0f, 70.0f}, engine::TextAnchor::MiddleCenter, true);
    socials.facebookSignInButton = &MenuWidgets::Button(facebook.transform(), "Facebook Sign In Button", "LOG IN",
                                                        {230.0f, 70.0f}, {0.0f, -5.0f}, Style::FACEBOOK, 32.0f);
    engine::GameObject& fOptions = UiFactory::MakeStretched(facebook.transform(), "Facebook Options").gameObject();
    socials.facebookOptionsPanel = &fOptions;
    socials.facebookShareButton = &MenuWidgets::Button(fOptions.transform(), "Share Button", "SHARE", {118.0f, 56.0f},
                                                       {-62.0f, 12.0f}, Style::FACEBOOK, 24.0f);
    s.inviteButton = &MenuWidgets::Button(fOptions.transform(), "Invite Button", "INVITE", {118.0f, 56.0f},
                                          {62.0f, 12.0f}, Style::FACEBOOK, 24.0f);
    s.inviteButton->onClick.AddListener([] {
        if (FacebookManager::instance) FacebookManager::instance->InviteFriends();
    });
    socials.facebookSignOutButton = &MenuWidgets::Button(fOptions.transform(), "Facebook Sign Out Button", "LOG OUT",
                                                         {242.0f, 46.0f}, {0.0f, -56.0f}, Style::GREY, 24.0f);
    fOptions.SetActive(false);

    // The quit prompt.
    engine::RectTransform& promptRect = UiFactory::MakeStretched(rootRect.transform(), "Quit Prompt");
    s.quitPrompt = &promptRect.gameObject();
    MenuWidgets::Shade(promptRect.transform(), "Shade");
    engine::GameObject& card =
        MenuWidgets::Card(promptRect.transform(), "Quit Card", {760.0f, 360.0f}, Vec2(0.0f), Style::RED);
    MenuWidgets::Label(card.transform(), "Question", "LEAVE VOLTRUN?", 60.0f, Style::TEXT, {700.0f, 90.0f},
                       {0.0f, 90.0f}, engine::TextAnchor::MiddleCenter, true);
    MenuWidgets::Label(card.transform(), "Note", "Your progress is saved.", 30.0f, Style::TEXT_DIM, {700.0f, 50.0f},
                       {0.0f, 20.0f});
    s.quitYesButton = &MenuWidgets::Button(card.transform(), "Quit Yes Button", "QUIT", {280.0f, 100.0f},
                                           {-170.0f, -100.0f}, Style::RED, 44.0f);
    s.quitNoButton = &MenuWidgets::Button(card.transform(), "Quit No Button", "STAY", {280.0f, 100.0f},
                                          {170.0f, -100.0f}, Style::GREEN, 44.0f);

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
    UINavigation::NavigationAction stay;
    stay.isButton = true;
    stay.swapObjects = true;
    stay.activateGameObject = s.buttons;
    stay.deactivateGameObject = s.quitPrompt;
    s.quitNoButton->gameObject().AddComponent<UINavigation>().navigationAction = stay;
    s.quitPrompt->AddComponent<ScreenFocus>().firstSelected = s.quitNoButton;
    s.quitPrompt->SetActive(false);

    s.buttons->AddComponent<ScreenFocus>().firstSelected = s.classicButton;
    return s;
}

} // namespace content
