/*
 * Plays through the game by itself, by tapping the buttons a player would use. A single object
 * survives scene loads and looks at the scene each frame: in a level it waits for the result and
 * leaves or restarts, and in the menu it works out the next step and makes at most one tap towards
 * it. Progress comes from the player's record plus a few flags for what the record does not tell.
 * Each tap starts a pause, and the following look starts afresh from what is then on screen, so a
 * chain of taps needs no stored position.
 */
#include "content/menu/MenuPilot.h"

#include <array>
#include <string>
#include <vector>

#include "content/menu/ClassicScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/Tutorial.h"
#include "game/progress/PlayerData.h"
#include "game/ui/LeaderboardOverlay.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelectScrollView.h"

namespace content {

bool MenuPilot::started = false;
// Clears the flag on a static reset, so StartOnce can make a pilot again.
engine::StaticReset MenuPilot::staticReset([] { started = false; });

namespace {

// The screens of the main menu besides the home screen; each has a back button.
constexpr std::array<std::string_view, 4> SCREENS = {"Classic Screen", "Survival Screen", "Customise Screen",
                                                     "Settings Screen"};
// The upgrades the pilot buys, in turn, while it has points: armour first, then the blaster it starts with.
constexpr std::array<std::string_view, 3> UPGRADES = {"HEALTH Upgrade Button", "DAMAGE Upgrade Button",
                                                      "FIRE RATE Upgrade Button"};

// The active object of that name at or under t.
engine::GameObject* FindUnder(const engine::Transform& t, std::string_view name) {
    engine::GameObject& o = t.gameObject();
    // An inactive object ends the search of its whole branch, so hidden screens and panels are not
    // found. Otherwise the object itself is tried before its children, and the first match in
    // depth order wins.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const engine::Transform* child : t.children())
        if (engine::GameObject* found = FindUnder(*child, name)) return found;
    return nullptr;
}

const char* StepName(MenuPilot::Step s) {
    switch (s) {
    case MenuPilot::Step::Tutorial: return "tutorial";
    case MenuPilot::Step::Classic: return "classic";
    case MenuPilot::Step::Upgrade: return "upgrade";
    case MenuPilot::Step::Survival: return "survival";
    case MenuPilot::Step::Done: return "done";
    }
    return "";
}

// Any medal counts as a win.
bool Won(const PlayerData& pd, int level, int variant) {
    return pd.GetLevelWinType(level, variant) != LevelWinType::NoWin;
}

} // namespace

bool MenuPilot::Wanted() {
    return engine::RunInfo::Option("pilot") == "menus";
}

void MenuPilot::StartOnce(engine::Engine& world) {
    if (started) return;
    started = true;
    engine::GameObject& object = world.CreateObject("Menu Pilot");
    // The pilot's flags and counters live in this object, so it has to outlast the scenes it plays
    // through.
    world.DontDestroyOnLoad(object);
    object.AddComponent<MenuPilot>();
}

// Worked out anew on each call instead of being stored. The checks run in the order of the
// journey, and the first unmet one decides.
MenuPilot::Step MenuPilot::step() const {
    const PlayerData* pd = PlayerData::instance;
    // A new record already holds the tutorial's medal; a new player plays it first all the same.
    if (!tutorialPlayed_ || !pd || !pd->hasData()) return Step::Tutorial;
    bool secondLevelWon = false;
    // Level index 1 is the second level; a medal in any one of its variants is enough.
    for (int v = 0; v < pd->config().numLevelVariants; ++v) secondLevelWon = secondLevelWon || Won(*pd, 1, v);
    if (!secondLevelWon) return Step::Classic;
    if (!upgraded_) return Step::Upgrade;
    if (!boardSeen_) return Step::Survival;
    return Step::Done;
}

void MenuPilot::Report(Step s) {
    const char* name = StepName(s);
    // InMenu calls this on every look, so only a change of step is reported.
    if (reported_ == name) return;
    reported_ = name;
    engine::RunInfo::Report("journey", name);
    engine::Log(std::string("Menu pilot: ") + name);
}

void MenuPilot::OnFrameStep() {
    engine::Engine& world = engine();
    // A new scene (a restart loads the same one again): find out once what it is, then read it for a moment.
    if (world.sceneLoadCount() != sceneLoads_) {
        // Everything tied to the old scene is cleared, above all level_, which would point at an
        // object of the scene that was left. restarts_ is kept on purpose, since a restart is
        // itself a scene load.
        sceneLoads_ = world.sceneLoadCount();
        overTime_ = 0.0f;
        boardAsked_ = false;
        boardShown_ = 0.0f;
        wait_ = readTime;
        level_ = nullptr;
        inMenu_ = false;
    }
    // Repeated each frame until a level manager or the main menu turns up.
    if (!level_ && !inMenu_) {
        if (engine::GameObject* object = world.FindWithTag(LevelManagerBase::TAG))
            level_ = object->GetComponent<LevelManagerBase>();
        inTutorial_ = level_ && world.FindComponent<Tutorial>();
        // Once set it stays set: entering the tutorial is enough, whatever its result.
        tutorialPlayed_ = tutorialPlayed_ || inTutorial_;
        inMenu_ = !level_ && world.Find("Main Menu");
    }
    if (wait_ > 0.0f) {
        // Unscaled time keeps the pause running even when the game's time scale is zero.
        wait_ -= engine::Time::unscaledDeltaTime();
        return;
    }
    if (level_) InLevel(*level_);
    else if (inMenu_) InMenu();
}

void MenuPilot::InMenu() {
    // Being back in the menu ends the stage's run of restarts.
    restarts_ = 0;
    if (ClearPrompts()) return;
    const Step s = step();
    Report(s);
    switch (s) {
    case Step::Tutorial: PlayClassic(true); break;
    case Step::Classic: PlayClassic(false); break;
    case Step::Upgrade: Upgrade(); break;
    case Step::Survival: PlaySurvival(); break;
    case Step::Done:
        // This branch is reached again on later frames, so the quit is asked for only once.
        if (quitWhenDone && !engine().quitRequested()) engine().AppQuit();
        break;
    }
}

bool MenuPilot::ClearPrompts() {
    // The result is that of the tap. If the button cannot be tapped yet, this returns false and
    // InMenu goes on with its step in the same frame.
    if (engine::GameObject* rating = engine().Find("Rating Panel")) return Tap("Later Button", &rating->transform());
    if (auto* board = engine().FindComponent<LeaderboardOverlay>())
        if (board->view() != LeaderboardOverlay::View::Closed) return Tap("Leaderboard Close Button");
    return false;
}

// Makes one tap towards the screen and returns true if it did, so the caller stops for this look.
// From Customise to Survival it takes two looks: Back first, then the home button. False means the
// screen is open or nothing could be tapped, so callers look the screen up again.
bool MenuPilot::OpenScreen(std::string_view screen, std::string_view button) {
    if (engine().Find(screen)) return false;
    for (std::string_view other : SCREENS)
        if (engine::GameObject* open = engine().Find(other)) return Tap("Back Button", &open->transform());
    return Tap(button);
}

void MenuPilot::PlayClassic(bool tutorial) {
    const PlayerData* pd = PlayerData::instance;
    if (!pd) return;
    // The stage to play: the tutorial; then the next level's first stage once it is open; until then the first
    // open stage of the first level still without a medal.
    int level = 0;
    int variant = 0;
    if (!tutorial) {
        if (pd->CheckLevelUnlocked(1)) {
            level = 1;
        } else {
            // -1 means none found yet. The search follows STAGE_VARIANTS, the order on the card,
            // and takes the first stage that is open and not won.
            variant = -1;
            for (int v : ClassicScreen::STAGE_VARIANTS)
                if (variant < 0 && pd->CheckLevelVariantUnlocked(0, v) && !Won(*pd, 0, v)) variant = v;
            // With every open stage already won, the first one is played again.
            if (variant < 0) variant = ClassicScreen::STAGE_VARIANTS[0];
        }
    }
    if (OpenScreen("Classic Screen", "Classic Button")) return;
    engine::GameObject* screen = engine().Find("Classic Screen");
    if (!screen) return;
    std::vector<Main_Menu::LevelButton*> stages;
    engine().FindComponents(stages);
    for (Main_Menu::LevelButton* stage : stages) {
        if (stage->levelIndex != level || stage->levelVariantIndex != variant) continue;
        auto* button = stage->GetComponent<engine::Button>();
        auto* rect = stage->GetComponent<engine::RectTransform>();
        engine::UiModule* ui = engine::UiModule::Current();
        if (!button || !rect || !ui) return;
        // Page the selection until the level's page is in view.
        if (auto* pager = engine().FindComponent<LevelSelectScrollView>(); pager && pager->scrolling)
            return;
        // Pages lie side by side, so a button centre left or right of the screen tells which arrow
        // to tap. For the second level seen from the first page, one look taps the right arrow and
        // a later one, after the scroll, taps the stage.
        const float x = rect->screenRect().center().x;
        if (x < 0.0f) Tap("Scroll Left Button", &screen->transform());
        else if (x > ui->screenSize().x) Tap("Scroll Right Button", &screen->transform());
        else if (Tap(*button))
            engine::Log("Menu pilot: plays classic " + std::to_string(level) + ":" + std::to_string(variant));
        return;
    }
}

void MenuPilot::Upgrade() {
    const PlayerData* pd = PlayerData::instance;
    if (!pd) return;
    // One tap per look. When the points did not change since the last tap, that upgrade is out of reach (or
    // maxed) and the pilot moves on to the next one.
    const int points = pd->GetUpgradesAvailable();
    // Judges the previous tap. With 2 points, a tap on HEALTH that leaves 1 was a purchase, and
    // HEALTH is tried again; if the next tap still leaves 1, the pilot moves on to DAMAGE.
    if (upgradeTapped_) {
        if (points == pointsAtTap_) ++upgradeTry_;
        else engine::Log("Menu pilot: bought " + std::string(UPGRADES[upgradeTry_]));
        upgradeTapped_ = false;
    }
    // Also keeps upgradeTry_ within UPGRADES. The customise screen is left open here; the next
    // step's OpenScreen backs out of it.
    if (points <= 0 || upgradeTry_ >= UPGRADES.size()) {
        upgraded_ = true;
        return;
    }
    if (OpenScreen("Customise Screen", "Customise Button")) return;
    engine::GameObject* screen = engine().Find("Customise Screen");
    if (!screen) return;
    // Passes over upgrades that cannot be tapped. If none is left, the index reaches the end and
    // the next look marks the step as finished.
    for (; upgradeTry_ < UPGRADES.size(); ++upgradeTry_) {
        if (!Tap(UPGRADES[upgradeTry_], &screen->transform())) continue;
        upgradeTapped_ = true;
        pointsAtTap_ = points;
        return;
    }
}

void MenuPilot::PlaySurvival() {
    if (OpenScreen("Survival Screen", "Survival Button")) return;
    engine::GameObject* screen = engine().Find("Survival Screen");
    // The name must match the one SurvivalScreen::Build gives to level index 0; if the two differ,
    // the pilot stays on this screen.
    if (screen) Tap("Arena 1 Play Button", &screen->transform());
}

void MenuPilot::InLevel(LevelManagerBase& level) {
    if (!level.IsGameOver()) return;
    // Counts only from the end of the game, so the result stays visible for resultTime before a
    // button is tapped.
    overTime_ += engine::Time::unscaledDeltaTime();
    if (overTime_ < resultTime) return;
    engine::GameObject* won = level.victoryOptionsUI;
    engine::GameObject* lost = level.gameOverOptionsUI;
    if (won && won->activeInHierarchy()) {
        // The tutorial's own pilot takes the next-level button there.
        if (inTutorial_) return;
        if (!Tap("Main Menu Button", &won->transform())) Tap("Menu Button", &won->transform());
        return;
    }
    if (!lost || !lost->activeInHierarchy()) return;
    // A leaderboard button on the losing panel is what marks a survival run.
    if (FindUnder(lost->transform(), "Leaderboard Button")) {
        FinishSurvival(*lost);
        return;
    }
    // The count is tested first, so no tap is made once the restarts are used up; the pilot then
    // goes back to the menu. Only a tap that was made is counted.
    if (restarts_ < restartsPerStage && Tap("Restart Button", &lost->transform())) {
        ++restarts_;
        return;
    }
    if (!Tap("Main Menu Button", &lost->transform())) Tap("Menu Button", &lost->transform());
}

void MenuPilot::FinishSurvival(engine::GameObject& panel) {
    if (!boardSeen_) {
        if (!boardAsked_) {
            // Stays false until the tap is made, so the button is tried again on the next look.
            boardAsked_ = Tap("Leaderboard Button", &panel.transform());
            return;
        }
        auto* board = engine().FindComponent<LeaderboardOverlay>();
        const bool shown = board && board->view() == LeaderboardOverlay::View::Board && !board->isLoading();
        // Counts from the request, whether or not the board has come. A board still loading
        // therefore gets 8 seconds more than boardTime before the pilot gives up on it.
        boardShown_ += engine::Time::unscaledDeltaTime();
        if (shown && !board->rows.empty() && board->rows[0].root && board->rows[0].root->activeInHierarchy()) {
            const LeaderboardOverlayRow& top = board->rows[0];
            engine::RunInfo::Report("journeyBoard", top.rank->text() + " " + top.name->text() + " " +
                                                        top.score->text());
        }
        // Signed out, no board comes: the notice is all there is to see.
        if (boardShown_ < boardTime + (shown ? 0.0f : 8.0f)) return;
        // Set even when no board came, so step() can reach Done. If the board was closed by a tap,
        // a later look finds this flag set and goes straight to the menu button.
        boardSeen_ = true;
        if (shown && Tap("Leaderboard Close Button")) return;
    }
    Tap("Main Menu Button", &panel.transform());
}

// With a root, only active objects at or under it are searched, which matters for names used on
// several screens, such as Back Button.
bool MenuPilot::Tap(std::string_view name, const engine::Transform* root) {
    engine::GameObject* object = root ? FindUnder(*root, name) : engine().Find(name);
    if (!object) return false;
    auto* button = object->GetComponent<engine::Button>();
    return button && Tap(*button);
}

bool MenuPilot::Tap(engine::Button& button) {
    engine::UiModule* ui = engine::UiModule::Current();
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!ui || !rect || !button.IsInteractable()) return false;
    const engine::Vec2 at = rect->screenRect().center();
    const engine::Vec2 screen = ui->screenSize();
    // A button outside the screen, such as one on another page, cannot be hit by a tap at its
    // centre.
    if (at.x < 0.0f || at.y < 0.0f || at.x > screen.x || at.y > screen.y) return false;
    // The tap goes to a screen position, not to the button. True therefore means a tap was made
    // there, not that the button's action ran.
    ui->Tap(at);
    // Starts the pause that OnFrameStep counts down before looking again.
    wait_ = readTime;
    return true;
}

} // namespace content
