/*
 * Translates SDL events into calls on the world and its input module. Pump empties the queue
 * through Handle, which converts codes and coordinates with the small helpers below and forwards
 * the result. Window and app events set one flag per cause, and UpdatePause combines these flags
 * into a single paused state, telling the world just about changes. One gamepad is held at a time,
 * and its instance id filters the events of other pads.
 */
#include "engine/platform/SdlEventPump.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// Handle casts SDL's button and axis numbers straight to these enums, so the build stops if the
// checked values drift apart.
static_assert(static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "SDL button order");
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "SDL axis order");

// Letters, digits 1 to 9 and F1 to F12 are mapped by offset, which needs both enums to keep each
// of these runs unbroken and in order: SDL_SCANCODE_C is 2 past A and gives KeyCode::A + 2. Keys
// without a mapping give None, which Handle does not forward.
KeyCode KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    // SDL places 0 after 9, not before 1, so it falls outside the digit run above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // the Android back key
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Enter;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    default: return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the input layer gets left 0, right 1,
// middle 2. Other buttons give -1 and are ignored by the caller.
int MouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1, so the
// clamp is needed. Triggers are held to 0 to 1, sticks to -1 to 1.
float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::clamp(v, 0.0f, 1.0f);
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace

SdlEventPump::SdlEventPump(Engine& world, Window& window) : world_(world), window_(window) {
    // The result is kept because the destructor may quit the subsystem only if this start
    // succeeded. Pads already plugged in are announced by SDL as added devices, so they are opened
    // from Handle.
    padSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padSystem_) LogWarning(std::string("Gamepads are not available: ") + SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
    // The pad must be closed while its subsystem is still running.
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    if (padSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputModule* SdlEventPump::input() const { return world_.GetModule<InputModule>(); }

void SdlEventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(&e);
}

// The cause flags are tracked even while pausing is off, so turning it on again in an unfocused
// window pauses at once.
void SdlEventPump::SetFocusPauses(bool pauses) {
    focusPauses_ = pauses;
    UpdatePause();
}

void SdlEventPump::UpdatePause() {
    // One cause is enough to pause, and all must clear to resume. Minimising may also take the
    // focus: the second event then changes nothing, and the app resumes after both flags are
    // false.
    const bool paused = focusPauses_ && (focusLost_ || minimized_ || background_);
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Key releases that happen while another window has the focus may not arrive here, so held
        // input is let go before the world is paused; otherwise a key could stay down after
        // resuming.
        if (InputModule* in = input()) in->ReleaseAll();
    }
    world_.AppPause(paused);
}

void SdlEventPump::OpenFirstPad() {
    // An open pad is kept, so plugging in a second one does not replace it.
    if (!padSystem_ || pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        // A pad that fails to open is passed over and the next device is tried.
        if (!pad) continue;
        pad_ = pad;
        // The loop index is a device position that shifts as devices come and go, whereas later
        // events carry the instance id, so that is what gets stored.
        padInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (InputModule* in = input()) in->SetGamepadConnected(true);
        Log(std::string("Gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unknown"));
        return;
    }
}

void SdlEventPump::Handle(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    InputModule* in = input();
    const float dw = static_cast<float>(window_.drawableWidth());
    const float dh = static_cast<float>(window_.drawableHeight());
    // Ratio of drawable pixels to window units, 1 when the window has no width. With a window 800
    // wide, a drawable of 1600 by 1200 gives 2, and the point (100, 50) becomes (200, 1100).
    const float pointScale = window_.width() > 0 ? dw / static_cast<float>(window_.width()) : 1.0f;
    // Window coordinates run from the top; the input layer counts from the bottom in drawable pixels.
    auto toScreen = [&](int x, int y) { return Vec2(static_cast<float>(x) * pointScale, dh - static_cast<float>(y) * pointScale); };

    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (!quitSent_) {
            quitSent_ = true;
            world_.AppQuit();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        UpdatePause();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        case SDL_WINDOWEVENT_ENTER:
            if (in) in->SetMouseInWindow(true);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (in) in->SetMouseInWindow(false);
            break;
        default: break;
        }
        // Run after every window event, which is harmless because UpdatePause returns when the
        // state is unchanged.
        UpdatePause();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Auto-repeat is dropped before the shortcut test, so holding F11 toggles full screen
        // once.
        if (down && e.key.repeat) break;
        if (down && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            world_.SetFullScreen(!world_.fullScreen()); // the windowed loop applies it
        const KeyCode key = KeyOf(e.key.keysym.scancode);
        // The shortcut keys are not swallowed: F11 and Enter reach the input module as well.
        if (in && key != KeyCode::None) in->SetKey(key, down);
        break;
    }
    case SDL_MOUSEMOTION:
        if (in && e.motion.which != SDL_TOUCH_MOUSEID) in->SetMousePosition(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as their own events; the mouse copies SDL makes of them would count twice.
        if (!in || e.button.which == SDL_TOUCH_MOUSEID) break;
        const int button = MouseButtonOf(e.button.button);
        if (button < 0) break;
        // The position is set before the button, so a click is registered where it happened even
        // if no motion event came first.
        in->SetMousePosition(toScreen(e.button.x, e.button.y));
        in->SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!in) break;
        // Finger coordinates are fractions of the window from its top-left, so they scale by the
        // drawable size directly: y 0.25 on a height of 1200 gives 900 from the bottom.
        const Vec2 p(e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh);
        // SDL finger ids are 64-bit; the low bits identify a finger for the length of its touch.
        const int finger = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
        in->SetTouch(finger, e.type != SDL_FINGERUP, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenFirstPad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal, which is an instance id; other pads being unplugged are ignored.
        if (pad_ && e.cdevice.which == padInstance_) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
            pad_ = nullptr;
            padInstance_ = -1;
            if (in) in->SetGamepadConnected(false);
            Log("Gamepad disconnected");
            // Works only after pad_ has been cleared, since OpenFirstPad returns early while a pad
            // is held.
            OpenFirstPad();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The range check guards the cast: SDL can report buttons beyond those the engine's enum
        // covers.
        if (in && pad_ && e.cbutton.which == padInstance_ && e.cbutton.button < GAMEPAD_BUTTON_COUNT)
            in->SetGamepadButton(static_cast<GamepadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (in && pad_ && e.caxis.which == padInstance_ && e.caxis.axis < GAMEPAD_AXIS_COUNT)
            in->SetGamepadAxis(static_cast<GamepadAxis>(e.caxis.axis),
                               AxisValue(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value));
        break;
    default: break;
    }
}

} // namespace engine
