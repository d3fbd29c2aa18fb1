/*
 * Feeds hand-built SDL events through SDL's queue into an SdlEventPump and checks what comes out
 * in the world, in a component's callbacks and in the InputModule. Tests push events and then
 * pump, usually through Frame(), which also steps the world once so that per-frame input such as
 * "key went down" can be read. Pause, resume and quit callbacks are written down as letters in one
 * string, so a single comparison checks their order and their number. The window uses SDL's
 * offscreen driver, and the tests skip where it cannot be made.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Letters are appended, never replaced: a second pause without a resume would read "PP" and fail a
// comparison with "P".
struct AppWatcher : Component {
    std::string moments;
    void OnAppPause(bool paused) override { moments += paused ? "P" : "R"; }
    void OnAppQuit() override { moments += "Q"; }
};

// A hidden offscreen window whose events are fed in through SDL's own queue.
class EventPump : public voltrun::WorldTest {
protected:
    void SetUp() override {
        // Has to come before Window::Create, because SDL picks its video driver when the video
        // subsystem starts. The final 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        world().AddModule(&input);
        WindowSettings s;
        s.width = 400;
        s.height = 300;
        s.hidden = true;
        std::string error;
        window = Window::Create(s, &error);
        // The skip returns from SetUp with pump and watcher still null. GoogleTest then leaves out
        // the test body but still runs TearDown, where resetting empty pointers does nothing.
        if (!window) GTEST_SKIP() << "No window on this machine: " << error;
        pump = std::make_unique<SdlEventPump>(world(), *window);
        watcher = &world().CreateObject("Watcher").AddComponent<AppWatcher>();
        pump->Pump(); // whatever the window system queued on creation
        watcher->moments.clear();
    }
    void TearDown() override {
        // The pump was built on *window, so it goes first. The input module is a member of this
        // class and is destroyed before the base fixture, so the world has to let go of it here.
        pump.reset();
        window.reset();
        world().RemoveModule(&input);
    }
    void Push(SDL_Event e) {
        // Only window events get the ID of the window under test; other events keep the 0 from
        // their zero initialisation.
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = window->windowId();
        // SDL copies the event into its queue, so passing the address of the by-value parameter is
        // enough.
        SDL_PushEvent(&e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the scancode is filled in. The key symbol stays 0, so a pump that looked at the
        // symbol would miss these keys.
        e.key.keysym.scancode = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void Frame() {
        // Pumping comes before the step, so the events count as input of the frame that is about
        // to run.
        pump->Pump();
        tw.Step();
    }

    InputModule input;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlEventPump> pump;
    AppWatcher* watcher = nullptr;
};

} // namespace

TEST_F(EventPump, FocusAndMinimisingPauseOnceAndResumeWhenBothAreBack) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Focus is already lost here, so minimising adds a second reason to pause but no second
    // callback.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_EQ(watcher->moments, "P");
    EXPECT_TRUE(pump->paused());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(watcher->moments, "P") << "still without focus";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(watcher->moments, "PR");
    EXPECT_FALSE(pump->paused());
}

TEST_F(EventPump, ClosingTheWindowQuitsOnce) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    Push(q);
    // There is no world step here: the callback and the quit request must both come from Pump()
    // itself.
    pump->Pump();
    EXPECT_EQ(watcher->moments, "Q");
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(EventPump, KeysArriveByPositionAndFocusLossReleasesThem) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_GT(input.GetAxis("Vertical"), 0.5f);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_W;
    repeat.key.repeat = 1;
    Push(repeat);
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W)) << "auto-repeat is not a new press";
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    // No key-up event is pushed for W or Space, so the release can only come from the loss of
    // focus.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(EventPump, MouseAndTouchPositionsCountFromTheLowerLeftInPixels) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    // SDL counts y from the top. With a drawable 300 pixels high, y = 20 becomes 300 - 20 = 280.
    m.motion.y = 20;
    Push(m);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3 (left 1, middle 2); the engine is asked for it as button 1.
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 10;
    b.button.y = 20;
    Push(b);
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from its upper left. A quarter down
    // from the top is three quarters up from the bottom: (100, 225) in a 400 by 300 drawable.
    t.tfinger.x = 0.25f;
    t.tfinger.y = 0.25f;
    Push(t);
    Frame();
    const float h = static_cast<float>(window->drawableHeight());
    const float w = static_cast<float>(window->drawableWidth());
    EXPECT_EQ(input.mousePosition(), Vec2(10.0f, h - 20.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(w * 0.25f, h * 0.75f));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(EventPump, AGamepadPluggedInDrivesInputAndUnpluggingReleasesIt) {
    // The hidden test window never has focus, and SDL holds back pad input from unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "No virtual gamepads: " << SDL_GetError();
    // The pump has to see the attach event and open the pad before the test sends it any values.
    Frame();
    ASSERT_TRUE(pump->gamepadConnected());
    EXPECT_TRUE(input.gamepadConnected());
    // Opening a joystick that is already open returns the same handle with its reference count
    // raised, so the close further down gives up only this test's reference.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // Virtual values are only stored until an update; this call turns them into the state and
    // events that the pump reads.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::A));
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::LeftX), 1.0f, 1e-4f);
    SDL_JoystickClose(stick);
    // A is still held when the pad is detached, so the last check proves that unplugging clears
    // it.
    SDL_JoystickDetachVirtual(device);
    Frame();
    EXPECT_FALSE(pump->gamepadConnected());
    EXPECT_FALSE(input.gamepadConnected());
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
}
