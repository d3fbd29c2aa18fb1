#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StaticEvent.h"
#include "engine/input/DigitalInput.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputNames.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace engine {

/// The input layer of a world: device state fed by the platform, on-screen controls fed by the interface,
/// scripted input, and the named axes and buttons the game reads (through Input).
///
/// Sources are merged once per frame in PollInput: for each named axis the source with the largest magnitude
/// wins; a named button is held when any source holds it. Keys and gamepad buttons act through the bindings
/// (InputBindings; the defaults below until SetBindings). The sources:
/// - keyboard: W/S "Vertical", A/D "Horizontal", arrow keys the look axes, Space "Jump", Shift or E
///   "Toggle Ball Mode", Escape the back key;
/// - mouse: while the mouse aims (it moved with no button held, inside the window), the look axes point from
///   the robot to the cursor's point on the ground, through the function given to SetMouseAim; any other look
///   source or a touch ends mouse aiming until the mouse moves again;
/// - gamepad: left stick and d-pad move, right stick looks, A "Jump", X "Toggle Ball Mode", B or Back the
///   back key; sticks have a radial dead zone and are not rebound;
/// - virtual axes and buttons written by the on-screen joysticks and buttons (SetVirtualAxis, SetVirtualButton);
/// - ScriptedInput, for tests and the autoplay bot.
///
/// Device setters may be called at any time; their edges are published by the next PollInput, so a press is
/// "down" in exactly one frame. Add this module before the platform module that feeds it only if a frame of
/// latency is acceptable; normally the platform module (which pumps window events) comes first.
class InputModule : public EngineModule {
  public:
    /// Maps a screen point (pixels, origin bottom-left) to the direction, on the ground plane, from the robot to
    /// the point of the ground under the cursor; returns false when there is nothing to aim with.
    using AimFunction = std::function<bool(const Vec2& screenPoint, Vec3& lookDirection)>;

    InputModule();

    // ---- fed by the platform layer ----
    /// A key went down (true) or up (false).
    void SetKey(KeyCode key, bool down);
    /// The cursor moved to a screen point in pixels, origin at the bottom-left, y up.
    void SetMousePosition(const Vec2& screenPoint);
    /// A mouse button (0 left, 1 right, 2 middle) went down or up.
    void SetMouseButton(int button, bool down);
    /// The cursor entered (true) or left (false) the window.
    void SetMouseInWindow(bool inside);
    /// A gamepad was connected or disconnected; disconnecting releases its buttons and centres its axes.
    void SetGamepadConnected(bool connected);
    /// A gamepad button went down or up.
    void SetGamepadButton(GamepadButton button, bool down);
    /// A gamepad axis moved; sticks in [-1, 1] (+Y down), triggers in [0, 1]. Values are clamped.
    void SetGamepadAxis(GamepadAxis axis, float value);
    /// A finger touches (down) at a screen point, moves, or lifts (down false).
    void SetTouch(int fingerId, bool down, const Vec2& screenPoint);
    /// Every touch was cancelled by the system.
    void CancelTouches();
    /// Releases every key, button and touch (the window lost focus).
    void ReleaseAll();

    // ---- fed by the interface and by code ----
    /// Sets a virtual axis (an on-screen joystick); clamped to [-1, 1]. Unknown names are reported and ignored.
    void SetVirtualAxis(std::string_view name, float value);
    /// Holds or releases a virtual button. Unknown names are reported and ignored.
    void SetVirtualButton(std::string_view name, bool down);
    /// The scripted source (tests, autoplay bot).
    ScriptedInput& scripted() { return scripted_; }
    /// Sets the function that turns the cursor into a look direction (the camera code provides it).
    void SetMouseAim(AimFunction aim) { aim_ = std::move(aim); }
    /// Allows or forbids mouse aiming altogether (on by default).
    void SetMouseAimEnabled(bool enabled);
    /// True while the mouse drives the look axes.
    bool isMouseAiming() const { return mouseAiming_; }
    /// Radial dead zone of the gamepad sticks, as a fraction of full deflection. [0, 0.9]
    void SetStickDeadZone(float deadZone);
    /// Which keys and gamepad buttons drive the named axes, the named buttons and the back key.
    void SetBindings(const InputBindings& bindings) { bindings_ = bindings; }
    const InputBindings& bindings() const { return bindings_; }
    /// While capturing (a control screen waiting for the player's new key), the first key and the first gamepad
    /// button that go down in a frame are kept for the capturer (capturedKey, capturedButton: that frame only)
    /// and no key or gamepad press reaches anything else: the named buttons, the back key and the raw queries
    /// see nothing go down. The mouse and touches work as usual.
    void SetCapturing(bool capturing);
    bool capturing() const { return capturing_; }
    /// The key captured in this frame, or None.
    KeyCode capturedKey() const { return capturedKey_; }
    /// The gamepad button captured in this frame, or Count.
    GamepadButton capturedButton() const { return capturedButton_; }
    /// The device the player used last: keyboard or mouse (a key or mouse button pressed, the mouse moved), a
    /// gamepad (a button pressed, a stick pushed past its dead zone) or a touch (a finger down). Code and the
    /// autoplay bot (scripted input) do not count. Starts as keyboard and mouse.
    InputDevice lastDevice() const { return lastDevice_; }
    /// Raised with the new device when the device in use changes, while input is polled and before the
    /// interface reads this frame's pointers: what appears for a touch can take that very touch.
    static StaticEvent<InputDevice> onDeviceChanged;

    // ---- queries (see Input for the static form) ----
    /// A named axis, in [-1, 1]; 0 (reported once) for an unknown name.
    float GetAxis(std::string_view name);
    float GetAxis(NamedAxis axis) const;
    /// A named button is held.
    bool GetButton(std::string_view name);
    /// A named button went down in this frame.
    bool GetButtonDown(std::string_view name);
    /// A named button went up in this frame.
    bool GetButtonUp(std::string_view name);
    bool GetButton(NamedButton button) const;
    bool GetButtonDown(NamedButton button) const;
    bool GetButtonUp(NamedButton button) const;
    /// The back key (Escape, gamepad B or Back, scripted) went down in this frame.
    bool GetBackKeyDown() const { return backDown_; }
    /// Uses up this frame's back-key press: later readers see the key released (a screen that closed itself).
    void ConsumeBackKey() { backDown_ = false; }
    /// While blocked (a screen shown over the game) the named axes read 0 and the named buttons released; the
    /// raw devices and the back key still read. A button held through the block is not a new press after it.
    void SetGameInputBlocked(bool blocked) { gameInputBlocked_ = blocked; }
    bool gameInputBlocked() const { return gameInputBlocked_; }

    /// Raw keyboard state.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// True when any key went down in this frame.
    bool anyKeyDown() const { return anyKeyDown_; }
    /// Raw mouse state; buttons outside 0..2 are never held.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Cursor position in pixels, origin at the bottom-left.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Raw gamepad state.
    bool gamepadConnected() const { return gamepadConnected_; }
    bool GetGamepadButton(GamepadButton button) const;
    bool GetGamepadButtonDown(GamepadButton button) const;
    bool GetGamepadButtonUp(GamepadButton button) const;
    float GetGamepadAxis(GamepadAxis axis) const;
    /// Touches of this frame.
    int touchCount() const { return touchCount_; }
    /// A touch of this frame by index; a default touch (finger -1) for an index out of range.
    Touch GetTouch(int index) const;

    /// Publishes the edges gathered since the last frame and merges the sources into the named axes and buttons.
    void PollInput(Engine& world) override;

    /// Most fingers tracked at once.
    static constexpr int MAX_TOUCHES = 10;

  private:
    struct TouchSlot {
        int fingerId = -1;
        Vec2 position{0.0f};
        Vec2 previous{0.0f};
        bool active = false;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    void MergeAxes();
    void MergeButtons();
    void Capture();
    void TrackDevice(bool mouseUsed);
    bool KeyHeld(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool ActionKeyHeld(InputAction action) const;
    bool ActionButtonHeld(InputAction action) const;
    void PublishTouches();
    void ReportUnknown(std::string_view kind, std::string_view name);
    Vec2 Stick(GamepadAxis x, GamepadAxis y) const;

    std::array<DigitalInput, KEY_CODE_COUNT> keys_{};
    std::array<DigitalInput, MOUSE_BUTTON_COUNT> mouseButtons_{};
    std::array<DigitalInput, GAMEPAD_BUTTON_COUNT> padButtons_{};
    std::array<float, GAMEPAD_AXIS_COUNT> padAxes_{};
    std::array<float, NAMED_AXIS_COUNT> virtualAxes_{};
    std::array<DigitalInput, NAMED_BUTTON_COUNT> virtualButtons_{};
    ScriptedInput scripted_;

    std::array<float, NAMED_AXIS_COUNT> axes_{};
    std::array<bool, NAMED_BUTTON_COUNT> buttonsHeld_{};
    std::array<bool, NAMED_BUTTON_COUNT> buttonsDown_{};
    std::array<bool, NAMED_BUTTON_COUNT> buttonsUp_{};
    bool backDown_ = false;
    bool anyKeyDown_ = false;
    bool gameInputBlocked_ = false;

    Vec2 mousePosition_{0.0f};
    bool mouseMoved_ = false;
    bool mouseInWindow_ = true;
    bool mouseAimEnabled_ = true;
    bool mouseAiming_ = false;
    Vec3 mouseLook_{0.0f};
    AimFunction aim_;

    bool gamepadConnected_ = false;
    float deadZone_ = 0.2f;

    InputBindings bindings_ = InputBindings::Defaults();
    bool capturing_ = false;
    KeyCode capturedKey_ = KeyCode::None;
    GamepadButton capturedButton_ = GamepadButton::Count;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;

    std::array<TouchSlot, MAX_TOUCHES> touchSlots_{};
    std::array<Touch, MAX_TOUCHES> touches_{};
    int touchCount_ = 0;
    bool touchBegan_ = false;

    std::vector<std::string> reported_;
};

} // namespace engine
