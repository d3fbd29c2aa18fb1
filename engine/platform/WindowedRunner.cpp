#include "engine/platform/WindowedRunner.h"

#include <chrono>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
// While the app is paused in the background the loop idles at this rate.
constexpr int PAUSED_FRAME_RATE = 15;
} // namespace

WindowedRunner::WindowedRunner(Engine& world, RenderModule& render) : world_(world), render_(render) {}

WindowedRunner::~WindowedRunner() {
    // The render module must let go of the backend before it is destroyed. The pump refers to the
    // window, so it goes before the window too.
    render_.SetBackend(nullptr);
    events_.reset();
    // Destroying the backend may release GL objects, which needs this window's context to be
    // current.
    if (window_) window_->MakeCurrent();
    backend_.reset();
    // Undone only if this runner turned the screen saver off, and before the window's destructor
    // shuts the video subsystem down.
    if (screenSleepApplied_ == 1) SDL_EnableScreenSaver();
    window_.reset();
}

bool WindowedRunner::Open(const WindowSettings& settings, std::string* error) {
    if (window_) return true;
    std::string reason;
    WindowSettings opened = settings;
    opened.fullscreen = settings.fullscreen || world_.fullScreen();
    window_ = Window::Create(opened, &reason);
    if (!window_) {
        if (error) *error = reason;
        return false;
    }
    backend_ = std::make_unique<GlRenderBackend>();
    if (!backend_->Initialize()) {
        if (error) *error = "The OpenGL context cannot draw (see the log)";
        backend_.reset();
        window_.reset();
        return false;
    }
    SystemInfo& info = SystemInfo::Current();
    DeviceInfo::FillHost(info);
    DeviceInfo::FillGraphics(info, *window_);
    events_ = std::make_unique<SdlEventPump>(world_, *window_);
    world_.SetFullScreen(window_->fullscreen());
    world_.SetVSync(opened.vsync);
    vSyncApplied_ = opened.vsync;
    offscreen_ = window_->videoDriver() == "offscreen";
    world_.SetDisplayRefreshRate(window_->refreshRate());
    render_.SetBackend(backend_.get());
    UpdateViewport();
    Log("Window opened: " + std::to_string(window_->drawableWidth()) + " x " + std::to_string(window_->drawableHeight()) +
        " (" + window_->videoDriver() + ", " + backend_->glRenderer() + ")");
    return true;
}

void WindowedRunner::SetViewportListener(std::function<void(int, int)> listener) {
    viewportListener_ = std::move(listener);
    // A listener set after Open gets the current size at once, as it would otherwise hear nothing
    // until a resize.
    if (viewportListener_ && window_) viewportListener_(viewportWidth_, viewportHeight_);
}

void WindowedRunner::UpdateViewport() {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    if (w == viewportWidth_ && h == viewportHeight_) return;
    viewportWidth_ = w;
    viewportHeight_ = h;
    render_.SetViewportSize(w, h);
    SystemInfo::Current().screenWidth = w;
    SystemInfo::Current().screenHeight = h;
    if (viewportListener_) viewportListener_(w, h);
}

void WindowedRunner::ApplyScreenSleep() {
    const int neverSleep = world_.neverSleep() ? 1 : 0;
    // screenSleepApplied_ starts at -1, which matches neither 0 nor 1, so the first frame always
    // applies the setting.
    if (neverSleep == screenSleepApplied_) return;
    screenSleepApplied_ = neverSleep;
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void WindowedRunner::ApplyDisplay() {
    if (world_.fullScreen() != window_->fullscreen()) {
        // A refused switch is not asked for again every frame.
        if (!window_->SetFullscreen(world_.fullScreen())) world_.SetFullScreen(window_->fullscreen());
        world_.SetDisplayRefreshRate(window_->refreshRate());
    }
    // An offscreen window has no display to wait for.
    if (!offscreen_ && world_.vSync() != vSyncApplied_) {
        vSyncApplied_ = world_.vSync();
        window_->SetVsync(vSyncApplied_);
    }
}

void WindowedRunner::RunFrame(float dt) {
    events_->Pump();
    if (world_.quitRequested()) return;
    ApplyDisplay();
    ApplyScreenSleep();
    UpdateViewport();
    world_.Step(dt);
    window_->SwapBuffers();
    // Nothing waits for an offscreen window's frame to be shown, so nothing waits for it to be drawn: a loop that
    // runs as fast as it comes (the loading screen's) would queue frames faster than a software renderer draws them,
    // and the driver keeps every queued frame's buffers, hundreds of megabytes within a second.
    if (offscreen_) backend_->KeepFramesAhead();
}

long long WindowedRunner::Run(const RunLimits& limits) {
    if (!window_) return 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point next = start;
    long long frames = 0;
    const bool limited = limits.frames >= 0 || limits.seconds >= 0.0;
    events_->SetFocusPauses(!limited);
    while (!world_.quitRequested()) {
        if (limits.frames >= 0 && frames >= limits.frames) break;
        if (limits.seconds >= 0.0 && world_.time() >= limits.seconds) break;
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        RunFrame(dt);
        ++frames;

        int fps = world_.targetFrameRate();
        // The display's rate: presenting already waits for it under vsync; without, the loop keeps to it.
        if (fps == Engine::DISPLAY_FRAME_RATE) fps = window_->vsync() ? -1 : world_.displayRefreshRate();
        if (events_->paused()) fps = PAUSED_FRAME_RATE;
        // While a scene loads the screen shows only how far it got: those frames run as fast as they come.
        if (fps > 0 && world_.loadingScene() && !events_->paused()) {
            next = Clock::now();
        } else if (fps > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            next += period;
            const Clock::time_point after = Clock::now();
            // After a long stall start counting again instead of racing to catch up.
            if (next < after - period) next = after;
            std::this_thread::sleep_until(next);
        } else {
            next = Clock::now();
        }
    }
    screenshotWritten_ = false;
    if (!limits.screenshot.empty()) {
        render_.DrawNow(world_);
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        if (!render_.CaptureFrame(pixels, w, h)) LogError("Screenshot not written, nothing is drawn: " + limits.screenshot.string());
        else screenshotWritten_ = PngWriter::Write(limits.screenshot, w, h, pixels);
        if (screenshotWritten_) Log("Screenshot saved: " + limits.screenshot.string());
    }
    return frames;
}

} // namespace engine
