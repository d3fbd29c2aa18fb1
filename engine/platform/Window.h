#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/WindowSettings.h"

namespace engine {

/// The game window with its OpenGL 3.3 core context (SDL2). Works under a real display, under a virtual X
/// server (xvfb-run) and, with SDL_VIDEODRIVER=offscreen, without any display (EGL).
///
/// The context is current on the creating thread after Create. One window per process.
class Window {
public:
    /// Opens a window and its context; null with the reason in error when the system offers neither.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the frame drawn into the back buffer.
    void SwapBuffers();
    /// Makes the context current on this thread again.
    bool MakeCurrent();

    /// Size of the drawable area in pixels (may exceed the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size of the window in screen points.
    int width() const;
    int height() const;

    /// Resizes the window (as the player dragging its border would); the drawable size follows when the
    /// system has done it.
    void SetSize(int width, int height);
    /// Desktop fullscreen (the display's own resolution) on or off; returns whether the change took effect.
    /// Leaving it returns the window to the size and place it had.
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    /// Waits for the display refresh when presenting (when the driver allows it).
    void SetVsync(bool vsync);
    bool vsync() const { return vsync_; }
    /// The refresh rate of the display the window is on, in Hz; 60 when the system does not say.
    int refreshRate() const;
    void SetTitle(const std::string& title);

    /// SDL's video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    /// SDL's id of this window (events name it).
    std::uint32_t windowId() const;
    /// The SDL_Window, for the platform layer's own use.
    void* nativeHandle() const { return window_; }

private:
    Window() = default;

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    // Where the window was before it went full screen, to return there.
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

} // namespace engine
