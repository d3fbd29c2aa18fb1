#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class InputModule;
class Window;

/// Drains SDL's event queue once per frame and turns the events into the engine's terms:
/// - quit (window closed, system shutdown) → Engine::AppQuit, once;
/// - focus lost or window minimised (or the app sent to the background) → Engine::AppPause(true), and back
///   → AppPause(false); losing focus also releases every held key, button and touch;
/// - keyboard (by physical key position), mouse, gamepad (hot-plugged; the first connected pad drives
///   input, the next one takes over when it is unplugged) and touch → the world's InputModule, when it has one;
/// - F11 or Alt+Enter → Engine::SetFullScreen toggled (the windowed loop switches the window).
/// Screen positions go to the input layer in drawable pixels with the origin at the lower-left.
class SdlEventPump {
public:
    /// Feeds world; window (not owned) gives the sizes.
    SdlEventPump(Engine& world, Window& window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// Handles every pending event.
    void Pump();
    /// True while the app is paused (focus lost, minimised or in the background).
    bool paused() const { return paused_; }
    /// Whether losing focus, minimising or going to the background pauses the app (on by default). A run that
    /// must reach its limit turns it off; turning it off resumes an app paused that way.
    void SetFocusPauses(bool pauses);
    /// True while a gamepad is open.
    bool gamepadConnected() const { return pad_ != nullptr; }

private:
    void Handle(const void* event);
    void UpdatePause();
    void OpenFirstPad();
    InputModule* input() const;

    Engine& world_;
    Window& window_;
    void* pad_ = nullptr;
    std::int32_t padInstance_ = -1;
    bool focusLost_ = false;
    bool minimized_ = false;
    bool background_ = false;
    bool paused_ = false;
    bool focusPauses_ = true;
    bool quitSent_ = false;
    bool padSystem_ = false;
};

} // namespace engine
