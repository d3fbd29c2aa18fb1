/*
 * Plays the complete game headless and checks that the input device in use, the key and button
 * bindings and the display settings reach both the robot and the screens. The fixture owns a test
 * world and the modules built on it; Boot joins the two, and Restart does so again so that a test
 * can see what was read back from disk. Menu and Level bring the game to a known scene, then small
 * helpers feed in input and step the world before the state is checked. One plain test needs no
 * world and checks the hint text alone.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/Player.h"
#include "game/shell/GameManager.h"
#include "game/ui/ControlHint.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// The whole game headless, played as on a desktop: keys, a gamepad, the mouse and touches through the input
// layer, the real menus, the real level and its interface.
class DesktopControls : public ::testing::Test {
  protected:
    // Declared before modules, so it is destroyed after them: the modules are built on this world
    // and must not outlive it.
    voltrun::TestWorld tw;
    std::unique_ptr<content::GameModules> modules;

    void SetUp() override { Boot(); }
    void TearDown() override { modules.reset(); }

    // Shared by SetUp and Restart. The modules are made first, then the content is registered with
    // the same world.
    void Boot() {
        modules = std::make_unique<content::GameModules>(tw.world());
        content::RegisterAll(tw.world());
    }
    // A second run of the game on the same folders: settings.json is read again.
    void Restart() {
        // The modules go before the world they were built on is restarted. References and pointers
        // taken from the old run, such as a Player, must be fetched again afterwards.
        modules.reset();
        tw.Restart();
        Boot();
    }

    engine::Engine& world() { return tw.world(); }
    engine::InputModule& input() { return modules->input(); }

    // Loads scene 0 and waits for the game to move on to scene 1, the menu, by itself. The result
    // of the wait is not used, since the check after it reports a timeout. A failed ASSERT ends
    // this helper, not the test that called it.
    void Menu() {
        world().LoadScene(0);
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step(5);
    }
    // The first classic level, played past its count-down.
    void Level() {
        Menu();
        GameManager::instance->LoadLevel(LevelType::Classic, 0, 0);
        // Indexes above 1 are levels here, because 0 is the start scene and 1 the menu.
        ASSERT_TRUE(tw.StepUntil([&] { return world().activeSceneIndex() > 1; }, 5.0f));
        tw.Step(2);
        engine::GameObject* manager = world().FindWithTag(LevelManagerBase::TAG);
        ASSERT_NE(manager, nullptr);
        auto* level = manager->GetComponent<LevelManagerBase>();
        // Input sent during the count-down would not test play, so the tests get control after it
        // has run out.
        ASSERT_TRUE(tw.StepUntil([&] { return !level->IsCountingDown(); }, 5.0f));
        tw.Step(2);
    }
    // The scene must hold a tagged player, as the reference is taken from the pointer straight
    // after the check. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    Player& Robot() {
        engine::GameObject* o = world().FindWithTag("Player");
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Player>();
    }
    engine::GameObject& Named(const char* name) {
        engine::GameObject* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Worked out afresh from the current screen rectangle at each call. The named object needs a
    // RectTransform.
    Vec2 Centre(const char* name) { return Named(name).GetComponent<engine::RectTransform>()->screenRect().center(); }
    // Goes straight to the interface module, while Touch below enters through the input module.
    void Tap(const char* name) {
        modules->ui().Tap(Centre(name));
        tw.Step(2);
    }
    // Down and up each get a step of their own, so a frame sees the press and a later frame the
    // release.
    void Key(KeyCode key) {
        input().SetKey(key, true);
        tw.Step();
        input().SetKey(key, false);
        tw.Step();
    }
    void Touch(Vec2 at) {
        // Finger 7 is kept apart from fingers 3 and 4, with which a test drags the stick.
        input().SetTouch(7, true, at);
        tw.Step();
        input().SetTouch(7, false, at);
        tw.Step();
    }

    // The on-screen controls as a player sees them: drawn, and answering a finger on them.
    bool ControlsDrawn() {
        // True as soon as one graphic of the four controls is active, so a false result is the
        // stronger one: it means that none of those found is drawn. The controls must be findable
        // by name even while they are hidden.
        for (const char* name : {"Left Joystick", "Right Joystick", "Toggle Ball Button", "Jump Button"}) {
            std::vector<engine::Graphic*> graphics;
            Named(name).GetComponentsInChildren(graphics);
            for (engine::Graphic* g : graphics)
                if (g->isActiveAndEnabled()) return true;
        }
        return false;
    }
    // The ray must hit the stick object itself, so a stick that is hidden or covered by something
    // else counts as not answering.
    bool StickAnswers() { return modules->ui().Raycast(Centre("Left Joystick")) == &Named("Left Joystick"); }
    static void Json(const std::filesystem::path& file, const nlohmann::json& doc) {
        // An output stream does not create folders, so they are made first. The temporary stream
        // closes at the end of its statement, which leaves the file complete for a following
        // Restart.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << doc.dump();
    }
};

} // namespace

// Goes from keyboard and mouse to touch, to gamepad and back to touch in one level, checking after
// each change whether the controls are drawn.
TEST_F(DesktopControls, OnAutoTheTouchControlsShowOnlyAfterATouch) {
    Level();
    Key(KeyCode::W);
    input().SetMousePosition(Vec2(400.0f, 300.0f));
    tw.Step(2);
    EXPECT_FALSE(ControlsDrawn()) << "keyboard and mouse: a clear playfield";
    EXPECT_FALSE(StickAnswers());
    // Hidden controls keep their tags, so the level's code still finds them.
    EXPECT_NE(world().FindWithTag("Jump Button"), nullptr);

    Touch(Vec2(960.0f, 700.0f)); // a finger anywhere on the screen
    EXPECT_TRUE(ControlsDrawn());
    ASSERT_TRUE(StickAnswers());
    // Shown, the stick drives the robot.
    const engine::Vec3 start = Robot().transform().position();
    // Read while the stick is shown, and used again below when it is hidden.
    const Vec2 stick = Centre("Left Joystick");
    // The finger first lands on the centre for one step and then moves 200 up, so the stick sees a
    // press followed by a drag.
    input().SetTouch(3, true, stick);
    tw.Step();
    input().SetTouch(3, true, stick + Vec2(0.0f, 200.0f));
    tw.Simulate(0.8f);
    input().SetTouch(3, false, stick + Vec2(0.0f, 200.0f));
    tw.Step();
    EXPECT_GT(glm::length(Robot().transform().position() - start), 1.0f) << "the stick moves the robot";

    input().SetGamepadConnected(true);
    // Y stays down until the end of the test, so the touch that follows must win over a button
    // that is merely held.
    input().SetGamepadButton(engine::GamepadButton::Y, true);
    tw.Step(2);
    EXPECT_FALSE(ControlsDrawn()) << "back on a gamepad: hidden again";

    // The touch that reveals a hidden stick already takes it.
    const engine::Vec3 before = Robot().transform().position();
    // The finger lands while the stick is still hidden, and the same finger is then dragged. If
    // revealing the controls used up the touch, the robot would stay where it is.
    input().SetTouch(4, true, stick);
    tw.Step();
    input().SetTouch(4, true, stick + Vec2(200.0f, 0.0f));
    tw.Simulate(0.8f);
    input().SetTouch(4, false, stick + Vec2(200.0f, 0.0f));
    tw.Step();
    EXPECT_TRUE(ControlsDrawn());
    EXPECT_GT(glm::length(Robot().transform().position() - before), 1.0f) << "the first touch moves the robot";
}

// A fixed mode must give the same answer after a key as after a touch, unlike Auto.
TEST_F(DesktopControls, OnAndOffHoldWhateverTheDevice) {
    for (const auto& [mode, shown] :
         {std::pair{GameManager::OnScreenControls::On, true}, {GameManager::OnScreenControls::Off, false}}) {
        // Each round starts a fresh level and sets its own mode, so it does not depend on what the
        // round before left in the settings.
        Level();
        GameManager::instance->SetOnScreenControls(mode);
        Key(KeyCode::W);
        EXPECT_EQ(ControlsDrawn(), shown) << static_cast<int>(mode) << " after a key";
        Touch(Vec2(960.0f, 700.0f));
        EXPECT_EQ(ControlsDrawn(), shown) << static_cast<int>(mode) << " after a touch";
        EXPECT_EQ(StickAnswers(), shown) << static_cast<int>(mode);
        Restart();
    }
}

TEST_F(DesktopControls, AKeyReboundOnTheControlScreenDrivesTheRobotAfterARestart) {
    Menu();
    Tap("Settings Button");
    Tap("Controls Button");
    Tap("Jump Key 1");
    // The dots stand in the slot while it waits for a key.
    EXPECT_EQ(Named("Jump Key 1").transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text(), "...");
    Key(KeyCode::K);
    EXPECT_EQ(Named("Jump Key 1").transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text(), "K");
    EXPECT_NE(world().Find("Controls Screen"), nullptr) << "the key only binds; it presses nothing";
    // Binding the form's E to Jump's second slot takes it from the form.
    Tap("Jump Key 2");
    // E is the form's second default key. The later presses show that it now jumps, and that
    // Shift, the form's first key, still works.
    Key(KeyCode::E);
    tw.Step(3);

    Restart();
    Level();
    // Binding K replaced Space in the first slot, so Space must do nothing after the restart.
    Key(KeyCode::Space);
    EXPECT_FALSE(Robot().isJumping) << "the old key no longer jumps";
    input().SetKey(KeyCode::K, true);
    tw.Step(2);
    EXPECT_TRUE(Robot().isJumping) << "the key read back from settings.json jumps";
    input().SetKey(KeyCode::K, false);
    // The robot has to land before the next key is tried, or the old jump would make the next
    // check pass.
    ASSERT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f));
    tw.Simulate(0.5f);
    Key(KeyCode::E);
    EXPECT_TRUE(Robot().isJumping) << "E went to Jump";
    ASSERT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f));
    tw.Simulate(0.5f);
    // Read just before the press, so the check asks for a change and does not care which form the
    // robot is in.
    const bool ball = Robot().IsBallMode();
    Key(KeyCode::LeftShift);
    EXPECT_NE(Robot().IsBallMode(), ball) << "the form keeps Shift";
}

// Changes one key and one gamepad button through the real screen, so the reset has something to
// undo in both kinds of binding.
TEST_F(DesktopControls, TheResetRestoresTheDefaults) {
    Menu();
    Tap("Settings Button");
    Tap("Controls Button");
    Tap("Back Key 1");
    Key(KeyCode::Backspace);
    Tap("Move Up Button 1");
    // The slot is waiting for a button, and this press fills it; the release follows so that Y is
    // not still down when the reset is tapped.
    input().SetGamepadButton(engine::GamepadButton::Y, true);
    tw.Step(2);
    input().SetGamepadButton(engine::GamepadButton::Y, false);
    tw.Step(2);
    EXPECT_EQ(input().bindings().Get(engine::InputAction::Back).keys[0], KeyCode::Backspace);
    EXPECT_EQ(input().bindings().Get(engine::InputAction::MoveUp).buttons[0], engine::GamepadButton::Y);
    Tap("Reset Controls Button");
    // Compares the complete set, so an action that was never touched must match its default too.
    EXPECT_EQ(input().bindings(), engine::InputBindings::Defaults());
    EXPECT_EQ(Named("Back Key 1").transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text(),
              "Escape");
    // The reset takes the entry out of the settings instead of storing the default there.
    EXPECT_FALSE(world().settings().HasKey("Back Keys"));
    // Escape is the back key again: it leaves the control screen for Settings.
    Key(KeyCode::Escape);
    tw.Step(2);
    EXPECT_EQ(world().Find("Controls Screen"), nullptr);
    EXPECT_NE(world().Find("Settings Screen"), nullptr);
}

TEST_F(DesktopControls, EscapeCancelsTheWaitAndF11IsKeptForFullScreen) {
    Menu();
    Tap("Settings Button");
    Tap("Controls Button");
    Tap("Jump Key 1");
    // F11 is neither bound nor does it end the wait. Had it ended the wait, the next Escape would
    // already have left the screen.
    Key(KeyCode::F11);
    EXPECT_EQ(input().bindings().Get(engine::InputAction::Jump).keys[0], KeyCode::Space);
    Key(KeyCode::Escape);
    EXPECT_NE(world().Find("Controls Screen"), nullptr) << "the first Escape only cancels the wait";
    EXPECT_EQ(input().bindings(), engine::InputBindings::Defaults());
    EXPECT_FALSE(input().capturing());
    // With no wait left to cancel, the same key now does its normal work and goes back.
    Key(KeyCode::Escape);
    tw.Step(2);
    EXPECT_EQ(world().Find("Controls Screen"), nullptr);
}

TEST_F(DesktopControls, BadBindingsInTheFileFallBackToTheDefaults) {
    // Written after SetUp has already started the game, so it takes the Restart below for the file
    // to be read.
    Json(tw.configDir() / "settings.json", {{"Jump Keys", "Banana"},
                                            {"Toggle Ball Mode Keys", 3},
                                            {"Move Up Keys", "I"},
                                            {"Move Down Keys", "I"},
                                            {"Back Keys", "F12"},
                                            {"Jump Buttons", "RB, LB, Y"}});
    Restart();
    Level();
    // Refers to the bindings of the new input module, so it has to be taken after the restart.
    const engine::InputBindings& b = input().bindings();
    EXPECT_EQ(b.Get(engine::InputAction::Jump).keys[0], KeyCode::Space);
    EXPECT_EQ(b.Get(engine::InputAction::ToggleBallMode).keys[0], KeyCode::LeftShift);
    EXPECT_EQ(b.Get(engine::InputAction::MoveUp).keys[0], KeyCode::I) << "a good entry is kept";
    EXPECT_EQ(b.Get(engine::InputAction::MoveDown).keys[0], KeyCode::S) << "I is Move Up's";
    EXPECT_EQ(b.Get(engine::InputAction::Back).keys[0], KeyCode::Escape);
    EXPECT_EQ(b.Get(engine::InputAction::Jump).buttons[0], engine::GamepadButton::A);
    Key(KeyCode::Space);
    EXPECT_TRUE(Robot().isJumping);
}

// The instructions keep their words; the line beside them names the keys or buttons of the device in use.
TEST_F(DesktopControls, TheTutorialAndThePauseNameTheKeysOfTheDeviceInUse) {
    Level(); // the first classic level is the tutorial
    auto hint = [&](const char* name) { return Named(name).GetComponentInChildren<engine::Text>()->text(); };
    EXPECT_EQ(hint("Control Hint"), "MOVE: W A S D");
    input().SetGamepadConnected(true);
    input().SetGamepadAxis(engine::GamepadAxis::LeftX, 0.8f);
    tw.Step(2);
    EXPECT_EQ(hint("Control Hint"), "MOVE: LEFT STICK");
    // The stick is let go before the mouse moves, so it gives no more input that could claim the
    // device.
    input().SetGamepadAxis(engine::GamepadAxis::LeftX, 0.0f);
    // A copy is changed and handed back as a whole. The level is already running, and its hint
    // must follow: W A S D becomes I A S D.
    engine::InputBindings b = GameManager::instance->GetControlBindings();
    ASSERT_TRUE(b.BindKey(engine::InputAction::MoveUp, 0, KeyCode::I));
    GameManager::instance->SetControlBindings(b);
    input().SetMousePosition(Vec2(500.0f, 500.0f)); // back on the keyboard and mouse
    tw.Step(2);
    EXPECT_EQ(hint("Control Hint"), "MOVE: I A S D");
    Touch(Vec2(960.0f, 700.0f));
    EXPECT_EQ(hint("Control Hint"), "") << "a touch player has the on-screen controls";

    Key(KeyCode::Escape);
    ASSERT_NE(world().Find("Pause Panel"), nullptr);
    EXPECT_EQ(hint("Resume Hint"), "ESCAPE RESUMES");
    // The D-pad changes the device without closing the panel, so the hint must be rewritten while
    // the game is paused.
    input().SetGamepadButton(engine::GamepadButton::DPadUp, true);
    tw.Step(2);
    EXPECT_EQ(hint("Resume Hint"), "B OR BACK RESUMES");
}

TEST(ControlHintText, TokensBecomeTheBindingsOfTheDevice) {
    engine::InputBindings rebound = engine::InputBindings::Defaults();
    // One changed direction is enough to break up the group name: ARROW KEYS becomes UP J DOWN
    // RIGHT, with each key named in turn.
    ASSERT_TRUE(rebound.BindKey(engine::InputAction::AimLeft, 0, KeyCode::J));
    ASSERT_TRUE(rebound.BindButton(engine::InputAction::Jump, 0, engine::GamepadButton::RightShoulder));
    struct Case {
        const char* format;
        // Borrowed from the two locals of the test, which outlive the loop.
        const engine::InputBindings* bindings;
        engine::InputDevice device;
        const char* expected;
    };
    const engine::InputBindings defaults = engine::InputBindings::Defaults();
    using D = engine::InputDevice;
    // Several keys are joined by OR, and touch gives an empty text. An unknown token and a brace
    // that is never closed stay as they were written.
    for (const Case& c : {
             Case{"BALL: {Form}", &defaults, D::KeyboardMouse, "BALL: SHIFT OR E"},
             Case{"BALL: {Form}", &defaults, D::Gamepad, "BALL: X"},
             Case{"AIM: {Aim}", &defaults, D::KeyboardMouse, "AIM: ARROW KEYS OR MOUSE"},
             Case{"AIM: {Aim}", &rebound, D::KeyboardMouse, "AIM: UP J DOWN RIGHT OR MOUSE"},
             Case{"{Jump} TO JUMP", &rebound, D::Gamepad, "RB TO JUMP"},
             Case{"{Jump}", &defaults, D::Touch, ""},
             Case{"{Nothing} and {", &defaults, D::KeyboardMouse, "{Nothing} and {"},
         })
        EXPECT_EQ(ControlHint::Expand(c.format, *c.bindings, c.device), c.expected) << c.format;
}

// The settings screen's new switches, tapped in the real menu: each choice is kept, applied at once, and shown
// again at the next start.
TEST_F(DesktopControls, TheDisplayAndOnScreenSwitchesAreKeptAndApplied) {
    Menu();
    Tap("Settings Button");
    // Looks the switch up by name each time, because the restart replaces the screen.
    auto isOn = [&](const char* name) { return Named(name).GetComponent<engine::Toggle>()->isOn(); };
    EXPECT_TRUE(isOn("Controls Auto Toggle"));
    EXPECT_TRUE(isOn("VSync Toggle"));
    EXPECT_FALSE(isOn("Full Screen Toggle"));
    Tap("Controls Off Toggle");
    Tap("VSync Toggle");
    Tap("Display FPS Toggle");
    EXPECT_EQ(GameManager::instance->GetOnScreenControls(), GameManager::OnScreenControls::Off);
    EXPECT_FALSE(world().vSync());
    EXPECT_EQ(world().targetFrameRate(), engine::Engine::DISPLAY_FRAME_RATE);
    EXPECT_FALSE(isOn("Controls Auto Toggle")) << "the three are one choice";
    EXPECT_FALSE(isOn("60 FPS Toggle"));
    Tap("Full Screen Toggle");
    EXPECT_TRUE(world().fullScreen());
    // Changes the state behind the screen's back, so the switch can only turn off by following the
    // world.
    world().SetFullScreen(false); // F11 in the window
    tw.Step(2);
    EXPECT_FALSE(isOn("Full Screen Toggle")) << "the switch follows the key";
    tw.Step(2);

    Restart();
    EXPECT_FALSE(world().fullScreen());
    Menu();
    // Checked before the settings screen is opened, which shows that the stored choices are
    // applied at the start and not by the screen.
    EXPECT_FALSE(world().vSync());
    EXPECT_EQ(world().targetFrameRate(), engine::Engine::DISPLAY_FRAME_RATE);
    Tap("Settings Button");
    EXPECT_TRUE(isOn("Controls Off Toggle"));
    EXPECT_FALSE(isOn("VSync Toggle"));
    EXPECT_TRUE(isOn("Display FPS Toggle"));
    EXPECT_FALSE(isOn("Full Screen Toggle"));
    Tap("30 FPS Toggle");
    EXPECT_EQ(world().targetFrameRate(), 30);
    Tap("60 FPS Toggle");
    EXPECT_EQ(world().targetFrameRate(), 60);
}
