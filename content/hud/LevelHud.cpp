/*
 * Builds the interface shown during a level, for Classic or Survival, from one named layout.
 * BuildCommon makes the canvas and the elements both modes share, wires their buttons and hands
 * the level manager pointers to what it updates; BuildClassic and BuildSurvival then hang their
 * own pieces under the main options and the end cards it prepared, so it has to run first. The
 * binding tables list element paths with the kind each must have, and the builders look elements
 * up by the same strings, so a renamed element has to change in both places.
 */
#include "content/hud/LevelHud.h"

#include <string>

#include "content/hud/XpBlockMount.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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

constexpr const char* L = LevelHud::LAYOUT;

// What both modes bind to: the shared elements and the XP block.
constexpr UiBinding COMMON[] = {
    {L, "", "Main Options", UiNeed::Object},
    {L, "", "Enemy Bar Block", UiNeed::Object},
    {L, "", "Enemy Bar", UiNeed::Image},
    {L, "", "Enemy Text", UiNeed::Text},
    {L, "", "Pause Button", UiNeed::Button},
    {L, "", "Start Game Panel", UiNeed::Object},
    {L, "", "Countdown", UiNeed::Text},
    {L, "", "Pause Panel", UiNeed::Object},
    {L, "", "Pause Panel/Card", UiNeed::Object},
    {L, "", "Pause Panel/Card/Resume Button", UiNeed::Button},
    {L, "", "Pause Panel/Card/Restart Button", UiNeed::Button},
    {L, "", "Pause Panel/Card/Main Menu Button", UiNeed::Button},
    {L, "", "Pause Panel/Card/Resume Hint", UiNeed::Text},
    {L, "", "Victory Panel", UiNeed::Object},
    {L, "", "Victory Panel/Card", UiNeed::Object},
    {L, "", "Victory Panel/Card/Restart Button", UiNeed::Button},
    {L, "", "Victory Panel/Card/Main Menu Button", UiNeed::Button},
    {L, "XP Block", "", UiNeed::Object},
    {L, "XP Block", "XP Bar", UiNeed::Image},
    {L, "XP Block", "XP Text", UiNeed::Text},
    {L, "XP Block", "Upgrades Available", UiNeed::Text},
    {L, "XP Block", "Triple XP Button", UiNeed::Button},
};

// The second column is the piece that view.Make creates and the third is a path inside it, where
// an empty path means the piece's root. An empty second column, as in the table above, means an
// element of the base layout that kit.Build makes.
constexpr UiBinding CLASSIC[] = {
    {L, "Classic Goal", "", UiNeed::Text},
    {L, "Classic Game Over Panel", "", UiNeed::Object},
    {L, "Classic Game Over Panel", "Card", UiNeed::Object},
    {L, "Classic Game Over Panel", "Card/Restart Button", UiNeed::Button},
    {L, "Classic Game Over Panel", "Card/Main Menu Button", UiNeed::Button},
    {L, "Clock Block", "", UiNeed::Object},
    {L, "Clock Block", "Timer", UiNeed::Text},
    {L, "Clock Block", "Target 1", UiNeed::Text},
    {L, "Clock Block", "Target 2", UiNeed::Text},
    {L, "Clock Block", "Target 3", UiNeed::Text},
    {L, "Classic Victory", "Gold Star Panel", UiNeed::Object},
    {L, "Classic Victory", "Silver Star Panel", UiNeed::Object},
    {L, "Classic Victory", "Bronze Star Panel", UiNeed::Object},
    {L, "Classic Victory", "No Win Panel", UiNeed::Object},
    {L, "Classic Victory", "Player Time", UiNeed::Text},
    {L, "Classic Victory", "Medal Time 1", UiNeed::Text},
    {L, "Classic Victory", "Medal Time 2", UiNeed::Text},
    {L, "Classic Victory", "Medal Time 3", UiNeed::Text},
    {L, "Classic Victory", "Next Level Button", UiNeed::Button},
};

// The game over rows repeat the Classic ones under another piece name, because BuildCommon picks
// one of the two panels and WireEndButtons then looks for the same card and button paths in
// either.
constexpr UiBinding SURVIVAL[] = {
    {L, "Survival Goal", "", UiNeed::Text},
    {L, "Survival Game Over Panel", "", UiNeed::Object},
    {L, "Survival Game Over Panel", "Card", UiNeed::Object},
    {L, "Survival Game Over Panel", "Card/Restart Button", UiNeed::Button},
    {L, "Survival Game Over Panel", "Card/Main Menu Button", UiNeed::Button},
    {L, "Wave Card", "Wave", UiNeed::Text},
    {L, "Wave Card", "Wave Timer", UiNeed::Text},
    {L, "Survival End", "", UiNeed::Object},
    {L, "Survival End", "SCRAPPED Now", UiNeed::Text},
    {L, "Survival End", "SCRAPPED Best", UiNeed::Text},
    {L, "Survival End", "WAVE Now", UiNeed::Text},
    {L, "Survival End", "WAVE Best", UiNeed::Text},
    {L, "Survival End", "Score", UiNeed::Text},
    {L, "Survival End", "Leaderboard Button", UiNeed::Button},
    {L, "Survival End", "Share Button", UiNeed::Button},
    {L, "Survival End", "Signed Out Panel", UiNeed::Object},
};

// The shared interface of both modes, built and wired; the mode's own pieces go into what it keeps here.
struct Common {
    // The part the caller gets in the end; the mode's builder adds its own buttons to it and
    // returns a copy.
    LevelHud h;
    // Kept after the shared part is done so that the mode's builder can make further pieces from
    // the same layout.
    LayoutView view;
    /// The end panels' cards (victory, game over).
    engine::Transform* cards[2] = {nullptr, nullptr};
};

// An end panel's restart and main-menu buttons: restart the level, or leave for the menu; keys start on restart.
// card is the path of the panel's card in view.
void WireEndButtons(const LayoutView& view, const std::string& card, engine::GameObject& panel, LevelManagerBase& level,
                    engine::Button*& restartOut) {
    // The path is relative to the view passed in: "Victory Panel/Card" in the base layout, but
    // plain "Card" in a game over piece, whose view starts at the panel itself.
    engine::Button& restart = view.Get<engine::Button>(card + "/Restart Button");
    restart.onClick.AddListener<&LevelManagerBase::RestartLevel>(&level);
    UINavigation::NavigationAction leave;
    leave.isButton = true;
    leave.loadMainMenu = true;
    view.Object(card + "/Main Menu Button").AddComponent<UINavigation>().navigationAction = leave;
    // The focus goes on the panel, not on the card, and BuildClassic later fetches this component
    // from the victory panel to choose another first button.
    panel.AddComponent<ScreenFocus>().firstSelected = &restart;
    restartOut = &restart;
}

// kit must outlive the view returned (the mode's pieces are made from it).
Common BuildCommon(engine::GameObject& root, LevelManagerBase& manager, const UiKit& kit, bool survival) {
    engine::Canvas& canvas = UiKit::MakeCanvas(root.engine(), "Level Interface", LevelHud::SORTING_ORDER);
    canvas.transform().SetParent(&root.transform(), false);
    canvas.gameObject().AddComponent<StickNavigator>();
    engine::Transform& top = canvas.transform();
    // The cards stay null until both end panels exist further down. The references h and view are
    // aliases into c, so what is stored through them leaves with c at the end.
    Common c{LevelHud{}, kit.Build(L, top)};
    LevelHud& h = c.h;
    const LayoutView& view = c.view;
    LevelManagerBase* level = &manager;

    // ---- in play ----
    h.mainOptionsUI = &view.Object("Main Options");
    // The card and its shadow in one block that a level without enemies can hide.
    manager.enemyBarPanel = &view.Object("Enemy Bar Block");
    manager.zombieHealthBarImage = &view.Get<engine::Image>("Enemy Bar");
    manager.zombieHealthBarImage->SetFillAmount(0.0f); // no bots have come yet
    manager.zombieHealthText = &view.Get<engine::Text>("Enemy Text");
    h.pauseButton = &view.Get<engine::Button>("Pause Button");

    // ---- count-down ----
    h.startGamePanel = &view.Object("Start Game Panel");
    manager.countdownText = &view.Get<engine::Text>("Countdown");
    // Made as a child of the start panel, so it comes and goes with it. The view returned is
    // dropped because nothing here needs to reach the goal again.
    view.Make(survival ? "Survival Goal" : "Classic Goal", h.startGamePanel->transform());

    // ---- pause ----
    h.pausePanel = &view.Object("Pause Panel");
    h.resumeButton = &view.Get<engine::Button>("Pause Panel/Card/Resume Button");
    engine::Button& pauseRestart = view.Get<engine::Button>("Pause Panel/Card/Restart Button");
    h.pauseMenuButton = &view.Get<engine::Button>("Pause Panel/Card/Main Menu Button");
    ControlHint& resumeHint = view.Object("Pause Panel/Card").AddComponent<ControlHint>();
    resumeHint.text = &view.Get<engine::Text>("Pause Panel/Card/Resume Hint");
    resumeHint.format = "{Back} RESUMES";
    // Copied into locals for the listener below, which outlives this call: h refers into the local
    // c, so a listener capturing h by reference would be left dangling.
    engine::GameObject* pausePanel = h.pausePanel;
    engine::GameObject* mainOptions = h.mainOptionsUI;
    // The reverse of the pause action below, which shows the pause panel and hides the main
    // options. An object added to one swap has to be added to the other, or it stays in the wrong
    // state after resuming.
    h.resumeButton->onClick.AddListener([level, pausePanel, mainOptions] {
        level->Continue();
        pausePanel->SetActive(false);
        mainOptions->SetActive(true);
    });
    pauseRestart.onClick.AddListener<&LevelManagerBase::RestartLevel>(level);
    h.pauseMenuButton->onClick.AddListener<&LevelManagerBase::LoadMainMenu>(level);
    // Points at the resume button itself, so leaving the pause by key takes the same listener as a
    // click.
    h.pausePanel->AddComponent<BackKeyButton>().button = h.resumeButton;
    h.pausePanel->AddComponent<ScreenFocus>().firstSelected = h.resumeButton;

    // Pause: the button and the back key during play, and the app going to the background.
    UINavigation::NavigationAction pause;
    pause.isButton = true;
    pause.pauseGame = true;
    // Asks for the swap of the two objects named below, along with the pause itself.
    pause.swapObjects = true;
    pause.activateGameObject = h.pausePanel;
    pause.deactivateGameObject = h.mainOptionsUI;
    h.pauseButton->gameObject().AddComponent<UINavigation>().navigationAction = pause;
    // Starts as a copy of the pause action, so both triggers pause and swap the same objects; only
    // what sets it off differs. Later changes to pause do not reach this copy.
    UINavigation::NavigationAction home = pause;
    home.isButton = false;
    home.navigationType = UINavigation::NavigationType::HomeButtonPressed;
    h.mainOptionsUI->AddComponent<UINavigation>().navigationAction = home;

    // ---- the two end panels: victory from the shared elements, game over the mode's own ----
    h.victoryOptionsUI = &view.Object("Victory Panel");
    c.cards[0] = &view.Object("Victory Panel/Card").transform();
    WireEndButtons(view, "Victory Panel/Card", *h.victoryOptionsUI, manager, h.endRestartButtons[0]);
    // The game over panel is a separate piece for each mode, so it is made here under the canvas,
    // whereas the victory panel comes with the base layout.
    const LayoutView lost = view.Make(survival ? "Survival Game Over Panel" : "Classic Game Over Panel", top);
    h.gameOverOptionsUI = &lost.root();
    c.cards[1] = &lost.Object("Card").transform();
    // Slot 1 is game over and slot 0 victory, in endRestartButtons as in cards. The builders rely
    // on this order when they pick a card to fill.
    WireEndButtons(lost, "Card", *h.gameOverOptionsUI, manager, h.endRestartButtons[1]);

    // ---- the XP block, shown by whichever end panel comes on ----
    const LayoutView block = view.Make("XP Block", *c.cards[survival ? 1 : 0]);
    h.xpBar = &block.Get<engine::Image>("XP Bar");
    h.xpText = &block.Get<engine::Text>("XP Text");
    h.upgradesAvailableText = &block.Get<engine::Text>("Upgrades Available");
    h.tripleXpButton = &block.Get<engine::Button>("Triple XP Button");
    // Both cards get a mount naming the one block, so a single set of XP pointers serves whichever
    // panel appears. The block starts out under the card its mode fills below: cards[0], victory,
    // in Classic and cards[1], game over, in Survival.
    for (engine::Transform* card : c.cards)
        card->gameObject().AddComponent<XpBlockMount>().block = &block.root().transform();

    // The manager gets the same pointers that h keeps, so both act on the same scene objects and
    // neither holds a copy.
    manager.startGamePanel = h.startGamePanel;
    manager.mainOptionsUI = h.mainOptionsUI;
    manager.victoryOptionsUI = h.victoryOptionsUI;
    manager.gameOverOptionsUI = h.gameOverOptionsUI;
    manager.xpText = h.xpText;
    manager.upgradesAvailableText = h.upgradesAvailableText;
    manager.xpBar = h.xpBar;
    manager.tripleXpButton = h.tripleXpButton;
    // Many bots left reads red, the last few yellow.
    manager.zombieHealthGradient = engine::Gradient({{engine::Vec3(kit.Colour("yellow")), 0.0f},
                                                     {engine::Vec3(kit.Colour("orange")), 0.5f},
                                                     {engine::Vec3(kit.Colour("red")), 1.0f}},
                                                    {{1.0f, 0.0f}});
    // Returning by value is fine for the pointers inside, since they lead to scene objects and not
    // into c.
    return c;
}

} // namespace

// Joins the tables in order, shared rows first: 22 + 19 + 16 = 57 bindings, covering both modes
// whichever one is played. A new row in a table is picked up by itself, but a new table needs its
// own span in this list.
std::vector<UiBinding> LevelHud::Bindings() {
    std::vector<UiBinding> all;
    for (std::span<const UiBinding> part : {std::span<const UiBinding>(COMMON), std::span<const UiBinding>(CLASSIC),
                                            std::span<const UiBinding>(SURVIVAL)})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

LevelHud LevelHud::BuildClassic(engine::GameObject& root, ClassicLevelManager& manager, const UiContent& ui) {
    // Declared before c so that it is destroyed after it; c holds a view, and pieces are still
    // made from that view further down.
    const UiKit kit(ui.theme, ui.layouts, UiArt::Of(root.engine()));
    Common c = BuildCommon(root, manager, kit, false);
    LevelHud& h = c.h;

    // The play clock and the medal times, under the robot's health bar; card and shadow in one block.
    const LayoutView clock = c.view.Make("Clock Block", h.mainOptionsUI->transform());
    // The whole block goes to the manager as one object, so clock, medal times and their backing
    // can be shown or hidden together.
    manager.clockPanel = &clock.root();
    manager.timerText = &clock.Get<engine::Text>("Timer");
    // The layout numbers the targets from best to worst: 1 is gold, 2 silver, 3 bronze. The medal
    // times on the victory card follow the same order, so swapping two names would show a time
    // beside the wrong medal.
    manager.goldTargetTimeText = &clock.Get<engine::Text>("Target 1");
    manager.silverTargetTimeText = &clock.Get<engine::Text>("Target 2");
    manager.bronzeTargetTimeText = &clock.Get<engine::Text>("Target 3");

    // Victory: title, medal, the time, the three medal times, next level (the XP block is the card's already).
    const LayoutView won = c.view.Make("Classic Victory", *c.cards[0]);
    // One panel for each outcome, the fourth being a finish without a medal. All four are handed
    // over because the choice between them is not made here.
    manager.goldStarPanel = &won.Object("Gold Star Panel");
    manager.silverStarPanel = &won.Object("Silver Star Panel");
    manager.bronzeStarPanel = &won.Object("Bronze Star Panel");
    manager.noWinPanel = &won.Object("No Win Panel");
    manager.playerTimeText = &won.Get<engine::Text>("Player Time");
    manager.goldTimeText = &won.Get<engine::Text>("Medal Time 1");
    manager.silverTimeText = &won.Get<engine::Text>("Medal Time 2");
    manager.bronzeTimeText = &won.Get<engine::Text>("Medal Time 3");
    h.nextLevelButton = &won.Get<engine::Button>("Next Level Button");
    h.nextLevelButton->onClick.AddListener<&ClassicLevelManager::LoadNextLevel>(&manager);
    // The manager takes the button's game object while h keeps the button component, so the
    // manager can switch the whole button on or off.
    manager.nextLevelButton = &h.nextLevelButton->gameObject();
    // Replaces the restart button that WireEndButtons chose, so that keys start on going forward
    // after a win. The component is used without a null test because BuildCommon has already added
    // it to this panel.
    h.victoryOptionsUI->GetComponent<ScreenFocus>()->firstSelected = h.nextLevelButton;
    return h;
}

LevelHud LevelHud::BuildSurvival(engine::GameObject& root, SurvivalLevelManager& manager, const UiContent& ui) {
    const UiKit kit(ui.theme, ui.layouts, UiArt::Of(root.engine()));
    // The flag selects the Survival goal and game over panel, and places the XP block on the game
    // over card.
    Common c = BuildCommon(root, manager, kit, true);
    LevelHud& h = c.h;

    // The wave and its timer, under the robot's health bar.
    const LayoutView wave = c.view.Make("Wave Card", h.mainOptionsUI->transform());
    manager.waveText = &wave.Get<engine::Text>("Wave");
    manager.timerText = &wave.Get<engine::Text>("Wave Timer");

    // The end screen: this run beside the bests, the score, leaderboard and share (over the XP block).
    const LayoutView end = c.view.Make("Survival End", *c.cards[1]);
    // These fill cards[1], since the results of a Survival run are shown on its game over panel.
    // The victory card is still built and wired, but gets no pieces from this mode. "Now" elements
    // are for the run just ended and "Best" ones for the records.
    manager.endScrappedText = &end.Get<engine::Text>("SCRAPPED Now");
    manager.bestScrappedText = &end.Get<engine::Text>("SCRAPPED Best");
    manager.endWaveLevelText = &end.Get<engine::Text>("WAVE Now");
    manager.bestWaveLevelText = &end.Get<engine::Text>("WAVE Best");
    manager.scoreText = &end.Get<engine::Text>("Score");
    h.leaderboardButton = &end.Get<engine::Button>("Leaderboard Button");
    h.leaderboardButton->onClick.AddListener<&SurvivalLevelManager::ShowLeaderboard>(&manager);
    // Wired in place and not stored in h, unlike the leaderboard button above.
    end.Get<engine::Button>("Share Button").onClick.AddListener<&SurvivalLevelManager::Share>(&manager);
    manager.signedOutPanel = &end.Object("Signed Out Panel");
    // Since h is a reference into c, this copies the hud out before c, its view and then the kit
    // are destroyed.
    return h;
}

// The two overloads let code that is written once for either manager type pick the mode at compile
// time. The choice follows the declared type of the argument: a LevelManagerBase reference matches
// neither and does not compile.
LevelHud BuildLevelHud(engine::GameObject& root, ClassicLevelManager& manager, const UiContent& ui) {
    return LevelHud::BuildClassic(root, manager, ui);
}

LevelHud BuildLevelHud(engine::GameObject& root, SurvivalLevelManager& manager, const UiContent& ui) {
    return LevelHud::BuildSurvival(root, manager, ui);
}

} // namespace content
