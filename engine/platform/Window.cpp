/*
 * Owns an SDL window with its OpenGL 3.3 core context and the video subsystem both depend on.
 * Create builds them in that order and the destructor releases them in reverse. The other methods
 * pass through to SDL, with fallbacks where it has no answer. Full-screen changes also keep the
 * windowed position and size, so that leaving can restore them.
 */
#include "engine/platform/Window.h"

#include <cstddef>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// Closing the last window makes SDL unload the GL driver, and the next window loads it again: slow, and
// the driver leaves its allocations behind each time. Every library loaded while the first context was made
// is therefore kept loaded for the life of the process.
void PinLoadedLibraries() {
    static bool pinned = false;
    if (pinned) return;
    // Set before the walk, so the work is done for the first context only.
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it marks a library
            // already in memory as never to be unloaded. Entries with an empty name, such as the
            // main program, are skipped.
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
}

// Call it right after the failing SDL call, because a later call may replace the message
// SDL_GetError returns.
void Fail(std::string* error, const std::string& what) {
    const std::string text = what + ": " + SDL_GetError();
    if (error) *error = text;
}
} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, "Could not start the video system");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<Window> w(new Window());
    // Width and height fall back separately: 0 by 600 opens as 1280 by 600.
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             settings.width > 0 ? settings.width : 1280,
                                             settings.height > 0 ? settings.height : 720, flags);
    if (!sdlWindow) {
        Fail(error, "Could not open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->window_ = sdlWindow;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        Fail(error, "Could not create an OpenGL 3.3 core context");
        return nullptr; // the destructor closes the window and the video system
    }
    w->context_ = context;
    // Has to follow context creation, when the driver's libraries are loaded. The new context is
    // also current by now, which SetVsync needs.
    PinLoadedLibraries();
    w->SetVsync(settings.vsync);
    if (settings.fullscreen) w->SetFullscreen(true);
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video system last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(Sdl(window_)); }

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_)) == 0; }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    // A size of zero falls back to the window size, which equals the drawable size on displays
    // without scaling.
    return w > 0 ? w : width();
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return h > 0 ? h : height();
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(Sdl(window_), width, height);
}

bool Window::SetFullscreen(bool fullscreen) {
    SDL_Window* w = Sdl(window_);
    if (fullscreen == fullscreen_) return true;
    if (fullscreen) {
        // Saved before the window is stretched below; afterwards the display's own bounds would be
        // recorded as the windowed size.
        SDL_GetWindowPosition(w, &windowedX_, &windowedY_);
        SDL_GetWindowSize(w, &windowedWidth_, &windowedHeight_);
        // The window itself first covers the display: a session without a window manager (a kiosk, a bare X
        // server) ignores the full-screen request below and would leave a window-sized picture in a corner.
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(w);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(w, bounds.x, bounds.y);
            SDL_SetWindowSize(w, bounds.w, bounds.h);
        }
    }
    // The desktop variant keeps the display's current mode, and 0 returns to a window.
    if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("Could not change fullscreen mode: ") + SDL_GetError());
        // Undoes the stretching above. fullscreen_ is left as it was, so a later call tries again.
        if (fullscreen) {
            SDL_SetWindowSize(w, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(w, windowedX_, windowedY_);
        }
        return false;
    }
    // The window was already display-sized when it entered full screen, so the saved size and
    // position are put back explicitly.
    if (!fullscreen && windowedWidth_ > 0) {
        SDL_SetWindowSize(w, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(w, windowedX_, windowedY_);
    }
    fullscreen_ = fullscreen;
    return true;
}

void Window::SetVsync(bool vsync) {
    // Adaptive sync first (tears rather than stalls when late), then plain sync.
    if (vsync) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(Sdl(window_));
    // SDL reports a rate of 0 when it is unknown, so that case also ends at 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(Sdl(window_), title.c_str()); }

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // The name is null when no video driver is running, and a std::string must not be built from
    // null.
    return d ? d : "";
}

std::uint32_t Window::windowId() const { return SDL_GetWindowID(Sdl(window_)); }

} // namespace engine
