/*
 * Checks how the back key, the home key, arrow keys and the gamepad stick move the player between
 * panels and scenes. Each test builds a few plain elements, attaches navigation components, steps
 * once so that they start, then sends input and looks at active flags, the time scale, scene loads
 * and the log. Tests that pause or leave a level first call Level, which sets up a bare level with
 * a new canvas; elements have to be made after that call.
 */
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "game/levels/LevelManagerBase.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/StickNavigator.h"
#include "game/ui/UINavigation.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

// The smallest level run: a level manager with no mode of its own.
class BareLevelManager : public LevelManagerBase {
  protected:
    // With the hooks empty, what the tests see of a level, such as the pause, comes from the base
    // class alone.
    void DoAwake() override {}
    void DoUpdate() override {}
    void DoVictory() override {}
    void DoEnemyDied(ZombieType) override {}
    void DoGameOver() override {}
};

class NavigationTest : public menu_test::MenuTest {
  protected:
    using Action = UINavigation::NavigationAction;
    using Type = UINavigation::NavigationType;

    // The action is assigned after AddComponent has returned, so anything the component does while
    // it is being added sees the default action. Callers step once before they send input.
    UINavigation& Nav(engine::GameObject& on, Action action) {
        UINavigation& nav = on.AddComponent<UINavigation>();
        nav.navigationAction = action;
        return nav;
    }
    LevelManagerBase& Level() {
        gm->LoadLevel(LevelType::Classic, 0, 0);
        tw.Step();
        // Made after the step that follows the load, so the canvas belongs to the level's scene.
        MakeCanvas();
        engine::GameObject& holder = world().CreateObject("Level Manager");
        // The tag is in place before the step below, and so before any navigation component added
        // by a test first runs.
        holder.SetTag(std::string(LevelManagerBase::TAG));
        LevelManagerBase& lm = holder.AddComponent<BareLevelManager>();
        tw.Step();
        return lm;
    }
    void Back() {
        // Two steps follow the press. They let a swap or scene load finish, and give a panel that
        // was just opened a chance to react wrongly to the same press.
        input.scripted().TapBack();
        tw.Step();
        tw.Step();
    }
};

} // namespace

// Each panel's action is the reverse of the other's. If Settings took the press that opened it, it
// would swap straight back and Home would be active after the first Back.
TEST_F(NavigationTest, TheBackKeySwapsPanelsAndIgnoresThePressThatOpenedThem) {
    engine::GameObject& home = Element("Home");
    engine::GameObject& settings = Panel("Settings");
    Nav(home, {.swapObjects = true, .activateGameObject = &settings, .deactivateGameObject = &home});
    Nav(settings, {.swapObjects = true, .activateGameObject = &home, .deactivateGameObject = &settings});
    tw.Step();
    Back();
    EXPECT_TRUE(settings.activeSelf());
    EXPECT_FALSE(home.activeSelf());
    Back();
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

// Both actions hide the same object, so the second one meets an element that is already inactive
// and must still show its own panel.
TEST_F(NavigationTest, TwoActiveInstancesBothAct) {
    engine::GameObject& a = Element("A");
    engine::GameObject& b = Element("B");
    engine::GameObject& shownA = Panel("Shown A");
    engine::GameObject& shownB = Panel("Shown B");
    engine::GameObject& hidden = Element("Hidden");
    Nav(a, {.swapObjects = true, .activateGameObject = &shownA, .deactivateGameObject = &hidden});
    Nav(b, {.swapObjects = true, .activateGameObject = &shownB, .deactivateGameObject = &hidden});
    tw.Step();
    Back();
    EXPECT_TRUE(shownA.activeSelf());
    EXPECT_TRUE(shownB.activeSelf());
}

// The same action on an active element quits, as QuitLeavesTheGame shows; here neither the request
// nor the log line may appear.
TEST_F(NavigationTest, InstancesOnHiddenPanelsDoNotReact) {
    engine::GameObject& panel = Panel("Hidden Panel");
    Nav(panel, {.quitGame = true});
    tw.Step();
    Back();
    EXPECT_FALSE(world().quitRequested());
    EXPECT_FALSE(log().Contains("Quitting"));
}

TEST_F(NavigationTest, TheBackKeyPausesALevelAndShowsThePausePanel) {
    LevelManagerBase& lm = Level();
    engine::GameObject& hud = Element("HUD");
    engine::GameObject& pause = Panel("Pause");
    Nav(hud, {.pauseGame = true, .swapObjects = true, .activateGameObject = &pause, .deactivateGameObject = &hud});
    tw.Step();
    // The screen is kept awake during play only; the pause has to give that up again, as checked
    // below.
    EXPECT_TRUE(world().neverSleep());
    Back();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_FALSE(world().neverSleep());
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(log().Contains("Pausing Game"));
    lm.Continue();
}

TEST_F(NavigationTest, PauseWinsOverLeavingAndLeavingOverQuitting) {
    Level();
    engine::GameObject& o = Element("Both");
    // With three actions set on one instance, a single press may carry out the pause and nothing
    // else.
    Nav(o, {.pauseGame = true, .loadMainMenu = true, .quitGame = true});
    tw.Step();
    // Counted after Level, whose own load would otherwise be taken for one caused by the key.
    const int loads = world().sceneLoadCount();
    Back();
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_EQ(world().sceneLoadCount(), loads);
    EXPECT_FALSE(world().quitRequested());
    EXPECT_FALSE(log().Contains("Loading main menu"));
}

TEST_F(NavigationTest, AButtonInstanceLeavesForTheMainMenuOnATapAndOnTheBackKey) {
    Level();
    engine::Button& menu = MakeButton("Main Menu");
    Nav(menu.gameObject(), {.isButton = true, .loadMainMenu = true});
    tw.Step();
    Tap(menu.gameObject());
    EXPECT_TRUE(log().Contains("Loading main menu"));
    EXPECT_EQ(world().activeSceneIndex(), 1);

    // The first half ended in the main menu, so a new level is needed before the back key can
    // leave one.
    Level();
    engine::GameObject& victory = Element("Victory");
    Nav(victory, {.loadMainMenu = true});
    tw.Step();
    Back();
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(NavigationTest, TheHomeKeyPausesOnlyWhenTheAppGoesToTheBackground) {
    Level();
    engine::GameObject& hud = Element("HUD");
    // This type listens for the app going to the background, not for a key: Back leaves the time
    // scale at 1, and AppPause(true) sets it to 0.
    Nav(hud, {.navigationType = Type::HomeButtonPressed, .pauseGame = true});
    tw.Step();
    Back(); // not its key
    EXPECT_EQ(world().timeScale(), 1.0f);
    world().AppPause(true);
    EXPECT_EQ(world().timeScale(), 0.0f);
    world().AppPause(false); // coming back does not resume
    EXPECT_EQ(world().timeScale(), 0.0f);
}

TEST_F(NavigationTest, QuitLeavesTheGame) {
    engine::GameObject& home = Element("Home");
    Nav(home, {.quitGame = true});
    tw.Step();
    Back();
    EXPECT_TRUE(log().Contains("Quitting"));
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(NavigationTest, MissingPiecesAreReportedOnTheFirstFrame) {
    engine::GameObject& o = Element("Broken");
    // Level is not called, so there is no level manager for loadMainMenu to use, and the swap has
    // no objects. One step, without any key press, must report both.
    Nav(o, {.loadMainMenu = true, .swapObjects = true, .activateGameObject = nullptr});
    tw.Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't access Level Manager"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Navigation gameobjects not set"));
    Back(); // fails softly
    EXPECT_EQ(world().sceneLoadCount(), 0);
}

TEST_F(NavigationTest, TheBackKeyPressesAPanelsCloseButton) {
    engine::GameObject& pause = Element("Pause");
    engine::Button& resume = MakeButton("Resume", engine::Vec2(0.0f), &pause);
    int clicks = 0;
    resume.onClick.AddListener([&] {
        ++clicks;
        pause.SetActive(false);
    });
    // The component sits on the panel that its button closes, so hiding the panel also silences
    // the key: the second Back leaves the count at 1.
    pause.AddComponent<BackKeyButton>().button = &resume;
    tw.Step();
    Back();
    EXPECT_EQ(clicks, 1);
    Back(); // hidden, it no longer listens
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavigationTest, KeysAndTheStickCarryOnIntoTheNextScreen) {
    engine::GameObject& home = Element("Home", engine::Vec2(0.0f), engine::Vec2(1000.0f));
    engine::Button& play = MakeButton("Play", engine::Vec2(0.0f, 100.0f), &home);
    engine::Button& options = MakeButton("Options", engine::Vec2(0.0f, -100.0f), &home);
    engine::GameObject& screen = Element("Options Screen", engine::Vec2(0.0f), engine::Vec2(1000.0f));
    engine::Button& first = MakeButton("First", engine::Vec2(-200.0f, 0.0f), &screen);
    engine::Button& second = MakeButton("Second", engine::Vec2(200.0f, 0.0f), &screen);
    // Hidden before ScreenFocus is added, so the focus is first taken when the Options button
    // shows the screen.
    screen.SetActive(false);
    home.AddComponent<ScreenFocus>().firstSelected = &play;
    screen.AddComponent<ScreenFocus>().firstSelected = &first;
    canvasObject->AddComponent<StickNavigator>();
    options.onClick.AddListener([&] {
        home.SetActive(false);
        screen.SetActive(true);
    });
    int secondClicks = 0;
    second.onClick.AddListener([&] { ++secondClicks; });
    tw.Step();

    engine::EventSystem& events = ui.eventSystem();
    // With nothing selected, the first press only picks firstSelected. The second one moves, from
    // Play at y 100 down to Options at y -100.
    Key(engine::KeyCode::DownArrow); // starts on Play
    EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(events.currentSelectedGameObject(), &options.gameObject());
    Key(engine::KeyCode::Enter);
    tw.Step();
    EXPECT_TRUE(screen.activeSelf());
    // The selected Options button vanished with its screen; as keys were in use, the new screen
    // takes over the selection at once.
    EXPECT_EQ(events.currentSelectedGameObject(), &first.gameObject());

    // The gamepad: the stick moves right, A presses.
    input.SetGamepadConnected(true);
    // The stick is pushed for one step and then centred, which makes one move: from First at x
    // -200 to Second at x 200.
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.9f);
    tw.Step();
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.0f);
    tw.Step();
    EXPECT_EQ(events.currentSelectedGameObject(), &second.gameObject());
    input.SetGamepadButton(engine::GamepadButton::A, true);
    tw.Step();
    input.SetGamepadButton(engine::GamepadButton::A, false);
    tw.Step();
    // Press and release together count as one click.
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(NavigationTest, APointerSwitchClearsTheStaleSelection) {
    engine::GameObject& home = Element("Home", engine::Vec2(0.0f), engine::Vec2(1000.0f));
    engine::Button& options = MakeButton("Options", engine::Vec2(0.0f), &home);
    engine::GameObject& screen = Element("Options Screen", engine::Vec2(0.0f), engine::Vec2(1000.0f));
    engine::Button& first = MakeButton("First", engine::Vec2(-200.0f, 0.0f), &screen);
    screen.SetActive(false);
    screen.AddComponent<ScreenFocus>().firstSelected = &first;
    options.onClick.AddListener([&] {
        home.SetActive(false);
        screen.SetActive(true);
    });
    tw.Step();
    Tap(options.gameObject());
    tw.Step();
    // After a tap no element may stay selected: Options is hidden now, and a pointer user needs no
    // highlight on the new screen.
    EXPECT_EQ(ui.eventSystem().currentSelectedGameObject(), nullptr);
    // First is the only button here, so the key can't be moving to a neighbour; it starts the
    // selection.
    Key(engine::KeyCode::RightArrow); // keys start on the screen's first element
    EXPECT_EQ(ui.eventSystem().currentSelectedGameObject(), &first.gameObject());
}
