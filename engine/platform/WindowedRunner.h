#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/WindowSettings.h"

namespace engine {

class Engine;
class RenderModule;
class GlRenderBackend;
class SdlEventPump;
class Window;

/// When a windowed run stops by itself (besides the app quitting).
struct RunLimits {
    /// Stop after this many frames; negative: no limit.
    long long frames = -1;
    /// Stop once the world's game time reaches this many seconds (as headless runs do); negative: no limit.
    double seconds = -1.0;
    /// Write the last frame to this PNG file when the run ends (empty: none).
    std::filesystem::path screenshot;
};

/// Owns the loop of a run with a window (on screen, under xvfb-run, or offscreen with
/// SDL_VIDEODRIVER=offscreen): each frame it pumps window and device events, steps the world by the real time
/// that passed, lets the render module draw through OpenGL, presents, and waits for the target frame rate.
///
/// Usage (the world already has its modules, the render module among them):
///   engine::WindowedRunner runner(world, render);
///   runner.SetViewportListener([&](int w, int h) { ui.SetScreenSize({w, h}); });
///   std::string error;
///   if (!runner.Open(settings, &error)) { /* report error, exit 1 */ }
///   runner.Run({.frames = 600, .screenshot = "end.png"});   // until quit or a limit
///
/// Frame pacing follows Engine::targetFrameRate() (30 or 60; DISPLAY_FRAME_RATE paces to the display's refresh
/// rate, left to vsync when it is on; -1 leaves it to vsync), except while a scene loads in the background
/// (Engine::loadingScene()), when frames run unpaced; the screen saver is held off while
/// Engine::neverSleep() is set. Engine::fullScreen() and Engine::vSync() are applied to the window at the start of
/// each frame (the window opens with them), and a resize or a switch of full screen reaches the viewport, the
/// cameras and the interface in the same frame. Focus loss and minimising pause the app (Engine::AppPause) unless
/// the run has a limit, closing the window quits it (Engine::AppQuit). Open fills SystemInfo::Current() from the
/// machine and its GL device.
class WindowedRunner {
public:
    WindowedRunner(Engine& world, RenderModule& render);
    /// Gives the render module back its null backend and closes the window.
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    /// Opens the window and its OpenGL 3.3 context and points the render module at the GL backend; false,
    /// with the reason in error, when no window or context can be made.
    bool Open(const WindowSettings& settings, std::string* error = nullptr);
    /// Runs frames until the app quits or a limit is reached; returns the number of frames run. A run with a
    /// frame or time limit does not pause when the window loses focus or is minimised, so that it always
    /// reaches its limit.
    long long Run(const RunLimits& limits = {});
    /// After a Run asked for a screenshot: whether the file was written.
    bool screenshotWritten() const { return screenshotWritten_; }
    /// Runs one frame of dt seconds of real time (pump, step, draw, present) without pacing.
    void RunFrame(float dt);

    /// Called with the drawable size in pixels when the window opens and whenever that size changes (the
    /// render module's viewport is already updated then); the interface takes its screen size from here.
    void SetViewportListener(std::function<void(int width, int height)> listener);

    /// Valid after a successful Open.
    Window& window() { return *window_; }
    GlRenderBackend& backend() { return *backend_; }
    SdlEventPump& events() { return *events_; }
    bool isOpen() const { return window_ != nullptr; }

private:
    void ApplyScreenSleep();
    void ApplyDisplay();
    void UpdateViewport();

    Engine& world_;
    RenderModule& render_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderBackend> backend_;
    std::unique_ptr<SdlEventPump> events_;
    std::function<void(int, int)> viewportListener_;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    int screenSleepApplied_ = -1;
    bool screenshotWritten_ = false;
    bool vSyncApplied_ = true;
    bool offscreen_ = false;
};

} // namespace engine
