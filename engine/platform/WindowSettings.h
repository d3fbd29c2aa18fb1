#pragma once
#include <string>

namespace engine {

/// How the game window is opened.
struct WindowSettings {
    /// Title bar text.
    std::string title = "Voltrun";
    /// Client size in screen points (pixels on ordinary displays). [>= 1]
    int width = 1280;
    int height = 720;
    /// Start in desktop fullscreen.
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    /// Let the player resize the window.
    bool resizable = true;
    /// Do not show the window (offscreen captures under a real display).
    bool hidden = false;
};

} // namespace engine
