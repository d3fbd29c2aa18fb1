#include "content/hud/LevelHud.h"

#include <string>

#include "content/UiFactory.h"
#include "content/hud/XpBlockMount.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/ControlHint.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/StickNavigator.h"
#include "game/ui/UINavigation.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

const Vec2 END_CARD{1180.0f, 860.0f};

engine::Text& Label(engine::Transform& parent, const std::string& name, std::string_view text, float size,
                    const Vec4& colour, const Vec2& box, const Vec2& at, bool bold = true,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return MenuWidgets::Label(parent, name, text, size, colour, box, at, alignment, bold);
}

// Re-anchors an element to a point of its parent, keeping its size.
void Pin(engine::GameObject& element, const Vec2& anchor, const Vec2& offset) {
    engine::RectTransform* rt = element.GetComponent<engine::RectTransform>();
    UiFactory::Place(*rt, anchor, rt->sizeDelta(), offset);
}

// A full-screen end or pause panel: a shade and a centred card. Returns the card.
engine::GameObject& EndPanel(engine::Transform& canvas, const std::string& name, const Vec2& size, const Vec4& accent,
                             engine::GameObject*& panel) {
    engine::RectTransform& rect = UiFactory::MakeStretched(canvas, name);
    panel = &rect.gameObject();
    MenuWidgets::Shade(rect.transform(), "Shade");
    engine::GameObject& card = MenuWidgets::Card(rect.transform(), "Card", size, Vec2(0.0f), accent);
    panel->SetActive(false);
    return card;
}

// A medal star with its name under it.
engine::GameObject& Medal(engine::Transform& parent, const MenuArt& art, const std::string& name, const char* label,
                          const Vec4& colour, const Vec2& at) {
    engine::GameObject& medal = UiFactory::MakeRect(parent, name, {420.0f, 200.0f}, at).gameObject();
    UiFactory::MakeIcon(medal.transform(), "Star", art.star, colour, {150.0f, 150.0f}, {-110.0f, 0.0f});
    Label(medal.transform(), "Label", label, 64.0f, colour, {260.0f, 90.0f}, {90.0f, 0.0f});
    medal.SetActive(false);
    return medal;
}

} // namespace

LevelHud LevelHud::BuildCommon(engine::GameObject& root, LevelManagerBase& manager, bool survival) {
    LevelHud h;
    engine::Engine& world = root.engine();
    engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Level Interface", SORTING_ORDER);
    canvas.transform().SetParent(&root.transform(), false);
    canvas.gameObject().AddComponent<StickNavigator>();
    engine::Transform& top = canvas.transform();
    LevelManagerBase* level = &manager;

    // ---- in play ----
    engine::RectTransform& play = UiFactory::MakeStretched(top, "Main Options");
    h.mainOptionsUI = &play.gameObject();
    // The card and its shadow in one block that a level without enemies can hide.
    engine::RectTransform& botsBlock = UiFactory::MakeStretched(play.transform(), "Enemy Bar Block");
    manager.enemyBarPanel = &botsBlock.gameObject();
    engine::GameObject& bots =
        MenuWidgets::Card(botsBlock.transform(), "Enemy Card", {560.0f, 100.0f}, Vec2(0.0f), Style::RED);
    Pin(bots, {0.5f, 1.0f}, {0.0f, -72.0f});
    if (engine::Transform* shadow = botsBlock.transform().Find("Enemy Card Shadow"))
        Pin(shadow->gameObject(), {0.5f, 1.0f}, {10.0f, -84.0f});
    Label(bots.transform(), "Caption", "BOTS", 34.0f, Style::RED, {120.0f, 50.0f}, {-205.0f, 0.0f});
    manager.zombieHealthBarImage =
        &UiFactory::MakeBar(bots.transform(), "Enemy Bar", Style::TRACK, Style::RED, {370.0f, 26.0f}, {50.0f, 16.0f});
    manager.zombieHealthBarImage->SetFillAmount(0.0f); // no bots have come yet
    manager.zombieHealthText =
        &Label(bots.transform(), "Enemy Text", "0 | 0", 28.0f, Style::TEXT, {370.0f, 36.0f}, {50.0f, -24.0f});

    h.pauseButton = &MenuWidgets::Button(play.transform(), "Pause Button", "II", {110.0f, 110.0f}, Vec2(0.0f),
                                         Style::PANEL_LIGHT, 54.0f);
    Pin(h.pauseButton->gameObject(), {1.0f, 1.0f}, {-90.0f, -78.0f});
    if (engine::Transform* base = play.transform().Find("Pause Button Base"))
        Pin(base->gameObject(), {1.0f, 1.0f}, {-90.0f, -89.0f});

    // ---- count-down ----
    engine::RectTransform& start = UiFactory::MakeStretched(top, "Start Game Panel");
    h.startGamePanel = &start.gameObject();
    engine::Image& dim = UiFactory::MakeImage(start.transform(), "Dim", Style::Alpha(Style::INK, 0.35f), Vec2(0.0f));
    dim.rectTransform()->StretchToParent();
    dim.SetRaycastTarget(false);
    Label(start.transform(), "Get Ready", "GET READY", 80.0f, Style::YELLOW, {1000.0f, 110.0f}, {0.0f, 190.0f});
    manager.countdownText = &Label(start.transform(), "Countdown", "3", 260.0f, Style::TEXT, {500.0f, 300.0f}, {0.0f, 10.0f});
    Label(start.transform(), "Goal", survival ? "SURVIVE THE WAVES!" : "SCRAP EVERY BOT!", 44.0f, Style::CYAN,
          {1000.0f, 70.0f}, {0.0f, -170.0f});
    h.startGamePanel->SetActive(false);

    // ---- pause ----
    engine::GameObject& pauseCard = EndPanel(top, "Pause Panel", {620.0f, 640.0f}, Style::CYAN, h.pausePanel);
    engine::Transform& pc = pauseCard.transform();
    Label(pc, "Title", "PAUSED", 96.0f, Style::CYAN, {580.0f, 130.0f}, {0.0f, 220.0f});
    h.resumeButton =
        &MenuWidgets::Button(pc, "Resume Button", "RESUME", {420.0f, 110.0f}, {0.0f, 70.0f}, Style::GREEN, 48.0f);
    engine::Button& pauseRestart =
        MenuWidgets::Button(pc, "Restart Button", "RESTART", {420.0f, 100.0f}, {0.0f, -70.0f}, Style::ORANGE, 42.0f);
    h.pauseMenuButton = &MenuWidgets::Button(pc, "Main Menu Button", "MAIN MENU", {420.0f, 100.0f}, {0.0f, -200.0f},
                                             Style::GREY, 42.0f);
    ControlHint& resumeHint = pauseCard.AddComponent<ControlHint>();
    resumeHint.text = &Label(pc, "Resume Hint", "", 30.0f, Style::TEXT_DIM, {580.0f, 40.0f}, {0.0f, -282.0f}, false);
    resumeHint.format = "{Back} RESUMES";
    engine::GameObject* pausePanel = h.pausePanel;
    engine::GameObject* mainOptions = h.mainOptionsUI;
    h.resumeButton->onClick.AddListener([level, pausePanel, mainOptions] {
        level->Continue();
        pausePanel->SetActive(false);
        mainOptions->SetActive(true);
    });
    pauseRestart.onClick.AddListener<&LevelManagerBase::RestartLevel>(level);
    h.pauseMenuButton->onClick.AddListener<&LevelManagerBase::LoadMainMenu>(level);
    h.pausePanel->AddComponent<BackKeyButton>().button = h.resumeButton;
    h.pausePanel->AddComponent<ScreenFocus>().firstSelected = h.resumeButton;

    // Pause: the button and the back key during play, and the app going to the background.
    UINavigation::NavigationAction pause;
    pause.isButton = true;
    pause.pauseGame = true;
    pause.swapObjects = true;
    pause.activateGameObject = h.pausePanel;
    pause.deactivateGameObject = h.mainOptionsUI;
    h.pauseButton->gameObject().AddComponent<UINavigation>().navigationAction = pause;
    UINavigation::NavigationAction home = pause;
    home.isButton = false;
    home.navigationType = UINavigation::NavigationType::HomeButtonPressed;
    h.mainOptionsUI->AddComponent<UINavigation>().navigationAction = home;

    // ---- the two end panels ----
    engine::GameObject& won = EndPanel(top, "Victory Panel", END_CARD, Style::YELLOW, h.victoryOptionsUI);
    engine::GameObject& lost =
        EndPanel(top, "Game Over Panel", END_CARD, survival ? Style::ORANGE : Style::RED, h.gameOverOptionsUI);
    engine::GameObject* cards[2] = {&won, &lost};
    engine::GameObject* panels[2] = {h.victoryOptionsUI, h.gameOverOptionsUI};
    for (int i = 0; i < 2; ++i) {
        engine::Transform& c = cards[i]->transform();
        const float y = -345.0f;
        h.endRestartButtons[i] =
            &MenuWidgets::Button(c, "Restart Button", "RESTART", {300.0f, 100.0f}, {-380.0f, y}, Style::ORANGE, 40.0f);
        engine::Button& menuButton =
            MenuWidgets::Button(c, "Main Menu Button", "MAIN MENU", {300.0f, 100.0f}, {0.0f, y}, Style::GREY, 40.0f);
        h.endRestartButtons[i]->onClick.AddListener<&LevelManagerBase::RestartLevel>(level);
        UINavigation::NavigationAction leave;
        leave.isButton = true;
        leave.loadMainMenu = true;
        menuButton.gameObject().AddComponent<UINavigation>().navigationAction = leave;
        panels[i]->AddComponent<ScreenFocus>().firstSelected = h.endRestartButtons[i];
    }

    // ---- the XP block, shown by whichever end panel comes on ----
    engine::GameObject& block = UiFactory::MakeRect(survival ? lost.transform() : won.transform(), "XP Block",
                                                    {1000.0f, 200.0f}, {0.0f, -150.0f})
                                    .gameObject();
    engine::Transform& b = block.transform();
    engine::Image& blockBack = UiFactory::MakeImage(b, "Back", Style::PANEL_LIGHT, {1000.0f, 200.0f});
    blockBack.SetRaycastTarget(false);
    Label(b, "XP Caption", "XP", 44.0f, Style::YELLOW, {100.0f, 60.0f}, {-430.0f, 45.0f});
    h.xpBar = &UiFactory::MakeBar(b, "XP Bar", Style::TRACK, Style::YELLOW, {560.0f, 34.0f}, {-70.0f, 45.0f});
    h.xpText = &Label(b, "XP Text", "0 | 100", 34.0f, Style::TEXT, {240.0f, 50.0f}, {345.0f, 45.0f});
    Label(b, "Points Caption", "UPGRADE POINTS", 30.0f, Style::TEXT_DIM, {340.0f, 50.0f}, {-290.0f, -40.0f}, true,
          engine::TextAnchor::MiddleLeft);
    h.upgradesAvailableText =
        &Label(b, "Upgrades Available", "0", 44.0f, Style::GREEN, {120.0f, 60.0f}, {-80.0f, -40.0f});
    h.tripleXpButton = &MenuWidgets::Button(b, "Triple XP Button", "WATCH AD: TRIPLE XP", {400.0f, 80.0f},
                                            {250.0f, -40.0f}, Style::YELLOW, 28.0f, false);
    if (engine::Transform* l = h.tripleXpButton->transform().Find("Label"))
        l->gameObject().GetComponent<engine::Text>()->SetColor(Style::INK);
    h.tripleXpButton->gameObject().SetActive(false);
    for (engine::GameObject* card : cards) card->AddComponent<XpBlockMount>().block = &b;

    manager.startGamePanel = h.startGamePanel;
    manager.mainOptionsUI = h.mainOptionsUI;
    manager.victoryOptionsUI = h.victoryOptionsUI;
    manager.gameOverOptionsUI = h.gameOverOptionsUI;
    manager.xpText = h.xpText;
    manager.upgradesAvailableText = h.upgradesAvailableText;
    manager.xpBar = h.xpBar;
    manager.tripleXpButton = h.tripleXpButton;
    // Many bots left reads red, the last few yellow.
    manager.zombieHealthGradient = engine::Gradient(
        {{engine::Vec3(Style::YELLOW), 0.0f}, {engine::Vec3(Style::ORANGE), 0.5f}, {engine::Vec3(Style::RED), 1.0f}},
        {{1.0f, 0.0f}});
    return h;
}

LevelHud LevelHud::BuildClassic(engine::GameObject& root, ClassicLevelManager& manager) {
    LevelHud h = BuildCommon(root, manager, false);
    const MenuArt art = MenuArt::Of(root.engine());

    // The play clock and the medal times, under the robot's health bar; card and shadow in one block.
    engine::RectTransform& clockBlock = UiFactory::MakeStretched(h.mainOptionsUI->transform(), "Clock Block");
    manager.clockPanel = &clockBlock.gameObject();
    engine::GameObject& clock =
        MenuWidgets::Card(clockBlock.transform(), "Clock Card", {440.0f, 150.0f}, Vec2(0.0f), Style::CYAN);
    Pin(clock, {0.0f, 1.0f}, {250.0f, -195.0f});
    if (engine::Transform* shadow = clockBlock.transform().Find("Clock Card Shadow"))
        Pin(shadow->gameObject(), {0.0f, 1.0f}, {260.0f, -207.0f});
    engine::Transform& c = clock.transform();
    Label(c, "Caption", "TIME", 30.0f, Style::CYAN, {120.0f, 50.0f}, {-150.0f, 30.0f});
    manager.timerText = &Label(c, "Timer", "00:00", 64.0f, Style::TEXT, {260.0f, 80.0f}, {60.0f, 30.0f});
    const Vec4 colours[3] = {Style::GOLD, Style::SILVER, Style::BRONZE};
    engine::Text** targets[3] = {&manager.goldTargetTimeText, &manager.silverTargetTimeText,
                                 &manager.bronzeTargetTimeText};
    for (int i = 0; i < 3; ++i) {
        const float x = -145.0f + 140.0f * static_cast<float>(i);
        UiFactory::MakeIcon(c, "Target Star " + std::to_string(i + 1), art.star, colours[i], {34.0f, 34.0f},
                            {x - 40.0f, -40.0f});
        *targets[i] = &Label(c, "Target " + std::to_string(i + 1), "00:00", 26.0f, colours[i], {90.0f, 40.0f},
                             {x + 15.0f, -40.0f});
    }

    // Victory: title, medal, the time, the three medal times, the XP block, next level.
    engine::Transform& won = *h.victoryOptionsUI->transform().Find("Card");
    Label(won, "Title", "LEVEL CLEAR!", 96.0f, Style::YELLOW, {1100.0f, 120.0f}, {0.0f, 340.0f});
    manager.goldStarPanel = &Medal(won, art, "Gold Star Panel", "GOLD", Style::GOLD, {-250.0f, 190.0f});
    manager.silverStarPanel = &Medal(won, art, "Silver Star Panel", "SILVER", Style::SILVER, {-250.0f, 190.0f});
    manager.bronzeStarPanel = &Medal(won, art, "Bronze Star Panel", "BRONZE", Style::BRONZE, {-250.0f, 190.0f});
    engine::GameObject& noWin =
        UiFactory::MakeRect(won, "No Win Panel", {420.0f, 200.0f}, {-250.0f, 190.0f}).gameObject();
    Label(noWin.transform(), "Label", "TOO SLOW!", 64.0f, Style::TEXT_DIM, {420.0f, 90.0f}, {0.0f, 20.0f});
    Label(noWin.transform(), "Hint", "Beat the bronze time to win", 26.0f, Style::TEXT_DIM, {420.0f, 40.0f},
          {0.0f, -45.0f}, false);
    noWin.SetActive(false);
    manager.noWinPanel = &noWin;
    Label(won, "Time Caption", "YOUR TIME", 32.0f, Style::TEXT_DIM, {360.0f, 50.0f}, {270.0f, 235.0f});
    manager.playerTimeText =
        &Label(won, "Player Time", "00:00", 100.0f, Style::TEXT, {400.0f, 120.0f}, {270.0f, 160.0f});
    engine::Text** times[3] = {&manager.goldTimeText, &manager.silverTimeText, &manager.bronzeTimeText};
    for (int i = 0; i < 3; ++i) {
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        UiFactory::MakeIcon(won, "Medal Time Star " + std::to_string(i + 1), art.star, colours[i], {54.0f, 54.0f},
                            {x - 70.0f, 30.0f});
        *times[i] = &Label(won, "Medal Time " + std::to_string(i + 1), "00:00", 40.0f, colours[i], {150.0f, 56.0f},
                           {x + 25.0f, 30.0f});
    }
    h.nextLevelButton = &MenuWidgets::Button(won, "Next Level Button", "NEXT LEVEL", {300.0f, 100.0f},
                                             {380.0f, -345.0f}, Style::GREEN, 40.0f, false);
    h.nextLevelButton->onClick.AddListener<&ClassicLevelManager::LoadNextLevel>(&manager);
    manager.nextLevelButton = &h.nextLevelButton->gameObject();
    h.victoryOptionsUI->GetComponent<ScreenFocus>()->firstSelected = h.nextLevelButton;

    // Game over: the robot was scrapped.
    engine::Transform& lost = *h.gameOverOptionsUI->transform().Find("Card");
    Label(lost, "Title", "SCRAPPED!", 110.0f, Style::RED, {1100.0f, 140.0f}, {0.0f, 300.0f});
    Label(lost, "Hint", "Your robot was destroyed. Upgrade its armour and try again!", 34.0f, Style::TEXT_DIM,
          {1100.0f, 60.0f}, {0.0f, 150.0f}, false);
    return h;
}

LevelHud LevelHud::BuildSurvival(engine::GameObject& root, SurvivalLevelManager& manager) {
    LevelHud h = BuildCommon(root, manager, true);

    // The wave and its timer, under the robot's health bar.
    engine::GameObject& wave =
        MenuWidgets::Card(h.mainOptionsUI->transform(), "Wave Card", {440.0f, 150.0f}, Vec2(0.0f), Style::ORANGE);
    Pin(wave, {0.0f, 1.0f}, {250.0f, -195.0f});
    if (engine::Transform* shadow = h.mainOptionsUI->transform().Find("Wave Card Shadow"))
        Pin(shadow->gameObject(), {0.0f, 1.0f}, {260.0f, -207.0f});
    engine::Transform& w = wave.transform();
    manager.waveText = &Label(w, "Wave", "Wave - 1", 56.0f, Style::ORANGE, {420.0f, 70.0f}, {0.0f, 30.0f});
    Label(w, "Timer Caption", "NEXT WAVE IN", 26.0f, Style::TEXT_DIM, {230.0f, 40.0f}, {-90.0f, -38.0f});
    manager.timerText = &Label(w, "Wave Timer", "00:00", 40.0f, Style::TEXT, {150.0f, 50.0f}, {120.0f, -38.0f});

    // The end screen: this run beside the bests, the score, the XP block, leaderboard and share.
    engine::Transform& lost = *h.gameOverOptionsUI->transform().Find("Card");
    Label(lost, "Title", "GAME OVER", 96.0f, Style::ORANGE, {1100.0f, 120.0f}, {0.0f, 345.0f});
    Label(lost, "Run Header", "THIS RUN", 30.0f, Style::TEXT_DIM, {260.0f, 44.0f}, {60.0f, 260.0f});
    Label(lost, "Best Header", "BEST", 30.0f, Style::GOLD, {260.0f, 44.0f}, {340.0f, 260.0f});
    struct Row {
        const char* caption;
        engine::Text** now;
        engine::Text** best;
        float y;
    };
    for (const Row& r : {Row{"SCRAPPED", &manager.endScrappedText, &manager.bestScrappedText, 200.0f},
                         Row{"WAVE", &manager.endWaveLevelText, &manager.bestWaveLevelText, 135.0f}}) {
        Label(lost, std::string(r.caption) + " Caption", r.caption, 40.0f, Style::TEXT, {360.0f, 56.0f}, {-330.0f, r.y},
              true, engine::TextAnchor::MiddleLeft);
        *r.now = &Label(lost, std::string(r.caption) + " Now", "0", 52.0f, Style::TEXT, {260.0f, 60.0f}, {60.0f, r.y});
        *r.best =
            &Label(lost, std::string(r.caption) + " Best", "0", 52.0f, Style::GOLD, {260.0f, 60.0f}, {340.0f, r.y});
    }
    Label(lost, "Score Caption", "SCORE", 48.0f, Style::YELLOW, {360.0f, 64.0f}, {-330.0f, 50.0f}, true,
          engine::TextAnchor::MiddleLeft);
    manager.scoreText = &Label(lost, "Score", "0", 72.0f, Style::YELLOW, {400.0f, 80.0f}, {130.0f, 50.0f});

    // Four buttons on one row: the board and share join restart and the main menu.
    const float y = -345.0f;
    auto move = [&](engine::Button* button, float x) {
        engine::RectTransform* rt = button->GetComponent<engine::RectTransform>();
        rt->SetSizeDelta({250.0f, 100.0f});
        rt->SetAnchoredPosition({x, y});
        if (engine::Transform* base = lost.Find(button->gameObject().name() + " Base")) {
            engine::RectTransform* b = base->gameObject().GetComponent<engine::RectTransform>();
            b->SetSizeDelta({250.0f, 100.0f});
            b->SetAnchoredPosition({x, y - 10.0f});
        }
    };
    move(h.endRestartButtons[1], -420.0f);
    move(lost.Find("Main Menu Button")->gameObject().GetComponent<engine::Button>(), -140.0f);
    h.leaderboardButton =
        &MenuWidgets::Button(lost, "Leaderboard Button", "RANKS", {250.0f, 100.0f}, {140.0f, y}, Style::BLUE, 40.0f);
    engine::Button& share =
        MenuWidgets::Button(lost, "Share Button", "SHARE", {250.0f, 100.0f}, {420.0f, y}, Style::FACEBOOK, 40.0f);
    h.leaderboardButton->onClick.AddListener<&SurvivalLevelManager::ShowLeaderboard>(&manager);
    share.onClick.AddListener<&SurvivalLevelManager::Share>(&manager);
    engine::Text* noticeText = nullptr;
    manager.signedOutPanel =
        &MenuWidgets::Notice(lost, "Signed Out Panel", {980.0f, 80.0f}, {0.0f, -255.0f}, Style::YELLOW, &noticeText);
    noticeText->SetText("Sign in to Google Play Games to see the leaderboard");
    noticeText->SetFontSize(32.0f);
    return h;
}

LevelHud BuildLevelHud(engine::GameObject& root, ClassicLevelManager& manager) {
    return LevelHud::BuildClassic(root, manager);
}

LevelHud BuildLevelHud(engine::GameObject& root, SurvivalLevelManager& manager) {
    return LevelHud::BuildSurvival(root, manager);
}

} // namespace content
