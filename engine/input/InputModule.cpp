/*
 * Gathers raw input from keyboard, mouse, gamepad, touch, on-screen controls and a scripted
 * source, and merges it once per frame into named axes and buttons. The Set functions may run many
 * times between frames and only record state; PollInput then latches the edges, publishes touches,
 * tracks the device in use, serves key capture and merges the sources. Named queries read the
 * merged result, which stays fixed until the next poll. Raw "held" queries and gamepad axes read
 * the live state instead, while raw "down" and "up" come from the last latch.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Log.h"

namespace engine {
namespace {

float ClampUnit(float v, float lo = -1.0f) {
    // std::clamp would pass a NaN through, and it would then spread into the merged axes.
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, lo, 1.0f);
}

// The value of largest magnitude; on a tie the earlier source keeps it.
float Strongest(std::initializer_list<float> values) {
    // Picks one source instead of adding them: 0.4 and -0.9 give -0.9, not -0.5. With no values,
    // or only zeros, the result is 0.
    float best = 0.0f;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

// A binding of the left Shift, Ctrl or Alt is a binding of either: the right-hand key that stands with it, or the
// key itself.
KeyCode RightTwin(KeyCode key) {
    // Returning the key itself tells the callers that there is no second key to test.
    return key == KeyCode::LeftShift     ? KeyCode::RightShift
           : key == KeyCode::LeftControl ? KeyCode::RightControl
           : key == KeyCode::LeftAlt     ? KeyCode::RightAlt
                                         : key;
}

} // namespace

// Shared by all modules. It is raised in the middle of PollInput, before the axes and buttons are
// merged, so a handler that reads those still sees the previous frame's values.
StaticEvent<InputDevice> InputModule::onDeviceChanged;

// Room for a few reported names without reallocating; not a limit.
InputModule::InputModule() { reported_.reserve(8); }

// ---------------------------------------------------------------- platform feed

void InputModule::SetKey(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= KEY_CODE_COUNT) return;
    keys_[static_cast<std::size_t>(i)].Set(down);
}

void InputModule::SetMousePosition(const Vec2& screenPoint) {
    // A NaN coordinate compares unequal to everything, so it would count as movement on each call
    // and reach the aim callback.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    // The flag stays set until the next poll, so a move away and back between two frames still
    // counts as movement.
    if (screenPoint != mousePosition_) mouseMoved_ = true;
    mousePosition_ = screenPoint;
}

void InputModule::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    mouseButtons_[static_cast<std::size_t>(button)].Set(down);
}

void InputModule::SetMouseInWindow(bool inside) {
    mouseInWindow_ = inside;
    // Aiming does not resume on re-entry alone; PollInput needs a movement inside the window.
    if (!inside) mouseAiming_ = false;
}

void InputModule::SetGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    // Buttons still held get their "up" edge at the next poll. The axes are cleared as well
    // because GetGamepadAxis does not check the connection; only Stick does.
    if (!connected) {
        for (DigitalInput& b : padButtons_) b.Release();
        padAxes_.fill(0.0f);
    }
}

void InputModule::SetGamepadButton(GamepadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i < 0 || i >= GAMEPAD_BUTTON_COUNT) return;
    padButtons_[static_cast<std::size_t>(i)].Set(down);
}

void InputModule::SetGamepadAxis(GamepadAxis axis, float value) {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= GAMEPAD_AXIS_COUNT) return;
    // Triggers have no negative half: -0.2 is stored as 0 for a trigger and as -0.2 for a stick.
    const bool trigger = axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight;
    padAxes_[static_cast<std::size_t>(i)] = ClampUnit(value, trigger ? 0.0f : -1.0f);
}

// Handles touch-down, movement and lift in one call: a down report for a tracked finger only moves
// it. Ended slots are skipped in the search, so a finger id reused before the next poll gets a
// slot of its own, and the old touch can still report its end.
void InputModule::SetTouch(int fingerId, bool down, const Vec2& screenPoint) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    TouchSlot* slot = nullptr;
    for (TouchSlot& s : touchSlots_)
        if (s.active && !s.ended && s.fingerId == fingerId) slot = &s;
    if (down) {
        if (!slot) {
            for (TouchSlot& s : touchSlots_)
                if (!s.active) {
                    slot = &s;
                    break;
                }
            if (!slot) return; // more fingers than we track: the extra ones are ignored
            *slot = TouchSlot{};
            slot->fingerId = fingerId;
            slot->active = true;
            slot->began = true;
            // Starting from the touch-down point makes the first delta cover only what the finger
            // moved since then, not a jump from an older position.
            slot->previous = screenPoint;
            touchBegan_ = true;
        }
        slot->position = screenPoint;
    } else if (slot) {
        slot->position = screenPoint;
        // The slot stays active until PublishTouches has reported the end, which then frees it. A
        // lift of an untracked finger does nothing.
        slot->ended = true;
    }
}

void InputModule::CancelTouches() {
    // Marks the touches without freeing them, so that PublishTouches can report Canceled. One that
    // has not been published yet reports Began first and Canceled a frame later.
    for (TouchSlot& s : touchSlots_)
        if (s.active) s.ended = s.canceled = true;
}

// Nothing is published here: the "up" edges and canceled touches appear at the next PollInput.
// Controls that were not held produce no edge.
void InputModule::ReleaseAll() {
    for (DigitalInput& k : keys_) k.Release();
    for (DigitalInput& b : mouseButtons_) b.Release();
    for (DigitalInput& b : padButtons_) b.Release();
    CancelTouches();
}

// ---------------------------------------------------------------- interface and code

void InputModule::SetVirtualAxis(std::string_view name, float value) {
    const NamedAxis a = InputNames::FindAxis(name);
    if (a == NamedAxis::Count) return ReportUnknown("axis", name);
    // The value stays until it is written again; polling does not reset it, so the on-screen
    // control must send 0 when let go.
    virtualAxes_[static_cast<std::size_t>(a)] = ClampUnit(value);
}

void InputModule::SetVirtualButton(std::string_view name, bool down) {
    const NamedButton b = InputNames::FindButton(name);
    if (b == NamedButton::Count) return ReportUnknown("button", name);
    virtualButtons_[static_cast<std::size_t>(b)].Set(down);
}

void InputModule::SetMouseAimEnabled(bool enabled) {
    mouseAimEnabled_ = enabled;
    // Takes effect on the aiming state at once, but the merged look axes keep their values until
    // the next poll.
    if (!enabled) mouseAiming_ = false;
}

void InputModule::SetStickDeadZone(float deadZone) {
    // The cap of 0.9 keeps the divisor in Stick at 0.1 or more. A non-finite value leaves the
    // current setting alone.
    if (std::isfinite(deadZone)) deadZone_ = std::clamp(deadZone, 0.0f, 0.9f);
}

// ---------------------------------------------------------------- queries

float InputModule::GetAxis(std::string_view name) {
    // The overload taking a NamedAxis skips this lookup and the error report.
    const NamedAxis a = InputNames::FindAxis(name);
    if (a == NamedAxis::Count) {
        ReportUnknown("axis", name);
        return 0.0f;
    }
    return GetAxis(a);
}

float InputModule::GetAxis(NamedAxis axis) const {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < NAMED_AXIS_COUNT ? axes_[static_cast<std::size_t>(i)] : 0.0f;
}

bool InputModule::GetButton(std::string_view name) {
    const NamedButton b = InputNames::FindButton(name);
    // No early return is needed: Count fails the range check in the overload below, which returns
    // false.
    if (b == NamedButton::Count) ReportUnknown("button", name);
    return GetButton(b);
}

bool InputModule::GetButtonDown(std::string_view name) {
    const NamedButton b = InputNames::FindButton(name);
    if (b == NamedButton::Count) ReportUnknown("button", name);
    return GetButtonDown(b);
}

bool InputModule::GetButtonUp(std::string_view name) {
    const NamedButton b = InputNames::FindButton(name);
    if (b == NamedButton::Count) ReportUnknown("button", name);
    return GetButtonUp(b);
}

bool InputModule::GetButton(NamedButton button) const {
    const int i = static_cast<int>(button);
    // The block is tested here because MergeButtons keeps following the real holding while
    // blocked. The "down" and "up" queries need no such test, as their edges are already stored as
    // false.
    return i >= 0 && i < NAMED_BUTTON_COUNT && !gameInputBlocked_ && buttonsHeld_[static_cast<std::size_t>(i)];
}

bool InputModule::GetButtonDown(NamedButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < NAMED_BUTTON_COUNT && buttonsDown_[static_cast<std::size_t>(i)];
}

bool InputModule::GetButtonUp(NamedButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < NAMED_BUTTON_COUNT && buttonsUp_[static_cast<std::size_t>(i)];
}

bool InputModule::GetKey(KeyCode key) const {
    const int i = static_cast<int>(key);
    // Reads the live state, so the answer can change within a frame if the device reports in
    // between.
    return i > 0 && i < KEY_CODE_COUNT && keys_[static_cast<std::size_t>(i)].held();
}

bool InputModule::GetKeyDown(KeyCode key) const {
    const int i = static_cast<int>(key);
    return i > 0 && i < KEY_CODE_COUNT && keys_[static_cast<std::size_t>(i)].down();
}

bool InputModule::GetKeyUp(KeyCode key) const {
    const int i = static_cast<int>(key);
    return i > 0 && i < KEY_CODE_COUNT && keys_[static_cast<std::size_t>(i)].up();
}

bool InputModule::GetMouseButton(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons_[static_cast<std::size_t>(button)].held();
}

bool InputModule::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons_[static_cast<std::size_t>(button)].down();
}

bool InputModule::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons_[static_cast<std::size_t>(button)].up();
}

bool InputModule::GetGamepadButton(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < GAMEPAD_BUTTON_COUNT && padButtons_[static_cast<std::size_t>(i)].held();
}

bool InputModule::GetGamepadButtonDown(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < GAMEPAD_BUTTON_COUNT && padButtons_[static_cast<std::size_t>(i)].down();
}

bool InputModule::GetGamepadButtonUp(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < GAMEPAD_BUTTON_COUNT && padButtons_[static_cast<std::size_t>(i)].up();
}

float InputModule::GetGamepadAxis(GamepadAxis axis) const {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < GAMEPAD_AXIS_COUNT ? padAxes_[static_cast<std::size_t>(i)] : 0.0f;
}

Touch InputModule::GetTouch(int index) const {
    // Entries at and beyond touchCount_ may be left over from earlier frames, so they are never
    // handed out.
    if (index < 0 || index >= touchCount_) return Touch{};
    return touches_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- the frame

void InputModule::PollInput(Engine& world) {
    (void)world;
    // Latching comes first because every later step reads the edges it publishes. Calling this
    // more than once per frame would drop edges before the game has seen them.
    anyKeyDown_ = false;
    for (DigitalInput& k : keys_) {
        k.Latch();
        anyKeyDown_ = anyKeyDown_ || k.down();
    }
    // A held button keeps a movement from starting mouse aim, while a press counts as use of the
    // mouse.
    bool mouseHeld = false;
    bool mousePressed = false;
    for (DigitalInput& b : mouseButtons_) {
        b.Latch();
        mouseHeld = mouseHeld || b.held();
        mousePressed = mousePressed || b.down();
    }
    for (DigitalInput& b : padButtons_) b.Latch();
    for (DigitalInput& b : virtualButtons_) b.Latch();
    scripted_.Latch();
    PublishTouches();
    // Comparing before and after raises the event at most once per poll, however many devices were
    // used. Tracking must precede Capture, which hides the presses it relies on.
    const InputDevice before = lastDevice_;
    TrackDevice(mousePressed || (mouseMoved_ && mouseInWindow_));
    if (lastDevice_ != before) onDeviceChanged.Raise(lastDevice_);
    Capture();

    // Also guarantees that aim_ can be called whenever mouseAiming_ is still set in MergeAxes.
    // Moving with a button held does not start aiming, but does not stop aiming already under way.
    if (!mouseAimEnabled_ || !aim_) {
        mouseAiming_ = false;
    } else if (mouseMoved_ && mouseInWindow_ && !mouseHeld) {
        mouseAiming_ = true;
    }
    // Comes after the movement test so that a new touch wins over a mouse movement in the same
    // frame.
    if (touchBegan_) mouseAiming_ = false;
    // Both flags cover the time since the last poll and may be cleared only now, after TrackDevice
    // and the aiming rules have read them.
    mouseMoved_ = false;
    touchBegan_ = false;

    MergeAxes();
    MergeButtons();
    const InputBindings::Binding& back = bindings_.Get(InputAction::Back);
    // Not subject to the game input block, so back still works while that is on. Key and gamepad
    // presses taken by Capture no longer count here.
    backDown_ = scripted_.back().down();
    for (KeyCode k : back.keys) backDown_ = backDown_ || KeyDown(k);
    for (GamepadButton b : back.buttons) backDown_ = backDown_ || GetGamepadButtonDown(b);
}

void InputModule::SetCapturing(bool capturing) {
    // Switching in either direction discards the captured key and button, so they must be read
    // before capturing is turned off.
    capturing_ = capturing;
    capturedKey_ = KeyCode::None;
    capturedButton_ = GamepadButton::Count;
}

void InputModule::Capture() {
    // Cleared on each poll, so a captured key or button is available for one frame only.
    capturedKey_ = KeyCode::None;
    capturedButton_ = GamepadButton::Count;
    if (!capturing_) return;
    for (int i = 1; i < KEY_CODE_COUNT; ++i) {
        DigitalInput& k = keys_[static_cast<std::size_t>(i)];
        if (!k.down()) continue;
        // With several presses in one frame the lowest code is kept, but all of them are consumed.
        // The raw key is reported, such as Right Shift or a key that cannot be bound; BindKey
        // normalizes or refuses it.
        if (capturedKey_ == KeyCode::None) capturedKey_ = static_cast<KeyCode>(i);
        k.ConsumeDown();
    }
    for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) {
        DigitalInput& b = padButtons_[static_cast<std::size_t>(i)];
        if (!b.down()) continue;
        if (capturedButton_ == GamepadButton::Count) capturedButton_ = static_cast<GamepadButton>(i);
        b.ConsumeDown();
    }
    anyKeyDown_ = false;
}

// Later tests override earlier ones: touch beats gamepad, and gamepad beats keyboard and mouse. If
// nothing was used, the last device stays.
void InputModule::TrackDevice(bool mouseUsed) {
    if (anyKeyDown_ || mouseUsed) lastDevice_ = InputDevice::KeyboardMouse;
    bool padUsed = false;
    for (const DigitalInput& b : padButtons_) padUsed = padUsed || b.down();
    // Goes through Stick so that small drift inside the dead zone does not switch the device.
    // Triggers are not considered.
    padUsed = padUsed || Stick(GamepadAxis::LeftX, GamepadAxis::LeftY) != Vec2(0.0f) ||
              Stick(GamepadAxis::RightX, GamepadAxis::RightY) != Vec2(0.0f);
    if (padUsed) lastDevice_ = InputDevice::Gamepad;
    if (touchBegan_) lastDevice_ = InputDevice::Touch;
}

// A binding of Shift is held while either Shift key is, so letting go of one with the other still
// down does not release it.
bool InputModule::KeyHeld(KeyCode key) const {
    if (key == KeyCode::None) return false;
    const KeyCode right = RightTwin(key);
    return GetKey(key) || (right != key && GetKey(right));
}

// Pressing the second Shift while the first is held gives true here; MergeButtons filters that out
// by checking whether the button was already held.
bool InputModule::KeyDown(KeyCode key) const {
    if (key == KeyCode::None) return false;
    const KeyCode right = RightTwin(key);
    return GetKeyDown(key) || (right != key && GetKeyDown(right));
}

bool InputModule::ActionKeyHeld(InputAction action) const {
    for (KeyCode k : bindings_.Get(action).keys)
        if (KeyHeld(k)) return true;
    return false;
}

bool InputModule::ActionButtonHeld(InputAction action) const {
    // Empty slots hold Count, which GetGamepadButton answers with false.
    for (GamepadButton b : bindings_.Get(action).buttons)
        if (GetGamepadButton(b)) return true;
    return false;
}

// Applies the dead zone to the stick's length, not to each axis, so the direction is preserved.
// With a dead zone of 0.2, (0.6, 0) has length 0.6 and becomes (0.6 - 0.2) / 0.8 = 0.5, giving
// (0.5, 0).
Vec2 InputModule::Stick(GamepadAxis x, GamepadAxis y) const {
    if (!gamepadConnected_) return Vec2(0.0f);
    const Vec2 v(padAxes_[static_cast<std::size_t>(x)], padAxes_[static_cast<std::size_t>(y)]);
    const float r = glm::length(v);
    // The second test matters when the dead zone is 0: a centred stick would otherwise divide by
    // zero below.
    if (r <= deadZone_ || r <= 0.0f) return Vec2(0.0f);
    // Rescale so that the edge of the dead zone is 0 and full deflection stays 1.
    const float scaled = std::min(1.0f, (r - deadZone_) / (1.0f - deadZone_));
    // Dividing by r gives the direction, and scaled sets the new length. A corner reading of (1,
    // 1) therefore ends at about (0.71, 0.71).
    return glm::clamp(v * (scaled / r), Vec2(-1.0f), Vec2(1.0f));
}

void InputModule::MergeAxes() {
    // Opposite directions held together cancel to 0.
    auto keys = [this](InputAction positive, InputAction negative) {
        return (ActionKeyHeld(positive) ? 1.0f : 0.0f) - (ActionKeyHeld(negative) ? 1.0f : 0.0f);
    };
    auto pads = [this](InputAction positive, InputAction negative) {
        return (ActionButtonHeld(positive) ? 1.0f : 0.0f) - (ActionButtonHeld(negative) ? 1.0f : 0.0f);
    };
    using A = InputAction;
    // Indexed by NamedAxis value, like the gamepad and mouse arrays below, so the order of entries
    // must match that enumeration.
    const float keyboard[NAMED_AXIS_COUNT] = {
        keys(A::MoveRight, A::MoveLeft),
        keys(A::MoveUp, A::MoveDown),
        keys(A::AimRight, A::AimLeft),
        keys(A::AimUp, A::AimDown),
    };
    const Vec2 left = Stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
    const Vec2 right = Stick(GamepadAxis::RightX, GamepadAxis::RightY);
    // Stick +Y points down; the game's axes point up.
    const float gamepad[NAMED_AXIS_COUNT] = {
        Strongest({left.x, pads(A::MoveRight, A::MoveLeft)}),
        Strongest({-left.y, pads(A::MoveUp, A::MoveDown)}),
        Strongest({right.x, pads(A::AimRight, A::AimLeft)}),
        Strongest({-right.y, pads(A::AimUp, A::AimDown)}),
    };

    constexpr int LH = static_cast<int>(NamedAxis::LookHorizontal);
    constexpr int LV = static_cast<int>(NamedAxis::LookVertical);
    // Any other source of look input takes over from the mouse. Aiming stays off afterwards until
    // PollInput sees the mouse move again, so a resting cursor does not pull the aim back.
    for (int i : {LH, LV}) {
        const auto s = static_cast<std::size_t>(i);
        if (keyboard[i] != 0.0f || gamepad[i] != 0.0f || virtualAxes_[s] != 0.0f ||
            scripted_.axis(static_cast<NamedAxis>(i)) != 0.0f)
            mouseAiming_ = false;
    }
    float mouse[NAMED_AXIS_COUNT] = {};
    if (mouseAiming_) {
        Vec3 dir(0.0f);
        // If the callback fails or gives no horizontal direction, the last good direction is kept
        // and the aim does not drop to zero.
        if (aim_(mousePosition_, dir)) {
            // Height is removed before normalizing so that a steep direction still gives full
            // deflection: (3, 5, 4) becomes (0.6, 0, 0.8), hence "Look Horizontal" 0.8 and "Look
            // Vertical" -0.6.
            dir.y = 0.0f;
            const Vec3 n = Math::Normalized(dir);
            if (n != Vec3(0.0f)) mouseLook_ = n;
        }
        // The look vector is (-"Look Vertical", 0, "Look Horizontal").
        mouse[LH] = mouseLook_.z;
        mouse[LV] = -mouseLook_.x;
    } else {
        // Forgets the old direction, so a later aim whose first callback fails starts at zero.
        mouseLook_ = Vec3(0.0f);
    }

    for (int i = 0; i < NAMED_AXIS_COUNT; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // One source wins per axis: a key at 1 and a stick at -0.5 give 1. On equal strength the
        // order in the list decides, with the keyboard first.
        axes_[s] = gameInputBlocked_ || capturing_ ? 0.0f
                                     : std::clamp(Strongest({keyboard[i], gamepad[i], virtualAxes_[s],
                                                             scripted_.axis(static_cast<NamedAxis>(i)), mouse[i]}),
                                                  -1.0f, 1.0f);
    }
}

void InputModule::MergeButtons() {
    // Capturing a new binding, no press reaches the game (its holding is still followed, as when blocked).
    const bool blocked = gameInputBlocked_ || capturing_;
    for (int i = 0; i < NAMED_BUTTON_COUNT; ++i) {
        const auto named = static_cast<NamedButton>(i);
        // Every named button other than Jump maps to the form switch, so a new NamedButton needs
        // its own case here.
        const InputAction action = named == NamedButton::Jump ? InputAction::Jump : InputAction::ToggleBallMode;
        const InputBindings::Binding& binding = bindings_.Get(action);
        const DigitalInput& virtualButton = virtualButtons_[static_cast<std::size_t>(i)];
        const DigitalInput& script = scripted_.button(named);
        bool held = virtualButton.held() || script.held();
        // Tracked apart from held so that a press and release between two polls is not lost.
        bool pressed = virtualButton.down() || script.down();
        for (KeyCode k : binding.keys) {
            held = held || KeyHeld(k);
            pressed = pressed || KeyDown(k);
        }
        for (GamepadButton b : binding.buttons) {
            held = held || GetGamepadButton(b);
            pressed = pressed || GetGamepadButtonDown(b);
        }
        const auto s = static_cast<std::size_t>(i);
        // Last poll's merged state, taken across all sources, which makes handing over from one
        // source to another seamless.
        const bool wasHeld = buttonsHeld_[s];
        // A press while another source already holds the button is not a new press.
        const bool down = !wasHeld && (held || pressed);
        // Blocked, the holding is still followed (so that it is not a new press once the block lifts) but
        // nothing is published.
        buttonsDown_[s] = down && !blocked;
        // The second case is a tap shorter than a frame: not held before, pressed, not held now.
        // It gives "down" and "up" in the same frame, since no later frame would see a release.
        buttonsUp_[s] = ((wasHeld && !held) || (down && !held)) && !blocked;
        // Stored even while blocked, because the next poll compares against it.
        buttonsHeld_[s] = held;
    }
}

void InputModule::PublishTouches() {
    // Rebuilds the list from scratch and packs active touches at the front, so an index does not
    // identify a finger across frames; fingerId does.
    touchCount_ = 0;
    for (TouchSlot& s : touchSlots_) {
        if (!s.active) continue;
        Touch t;
        t.fingerId = s.fingerId;
        t.position = s.position;
        t.deltaPosition = s.position - s.previous;
        if (s.began) {
            // A touch that began and ended between two frames still shows Began first, Ended next frame.
            t.phase = TouchPhase::Began;
            s.began = false;
        } else if (s.ended) {
            t.phase = s.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            // Frees the slot for a new finger once the final phase has been published, so the end
            // is visible for exactly one frame.
            s.active = false;
        } else {
            t.phase = t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // The next delta is measured from here, so deltas cover the movement between two polls.
        s.previous = s.position;
        touches_[static_cast<std::size_t>(touchCount_++)] = t;
    }
}

void InputModule::ReportUnknown(std::string_view kind, std::string_view name) {
    // Reported once per name: a misspelt name read every frame must not flood the log (or allocate per frame).
    for (const std::string& r : reported_)
        if (!r.empty() && r[0] == kind[0] && std::string_view(r).substr(1) == name) return;
    // The first letter of the kind is stored as a prefix, so an unknown axis and an unknown button
    // of the same name are each reported. A further kind would need a different initial.
    reported_.push_back(std::string(1, kind[0]) + std::string(name));
    LogError("Input " + std::string(kind) + " " + std::string(name) + " is not set up");
}

} // namespace engine
