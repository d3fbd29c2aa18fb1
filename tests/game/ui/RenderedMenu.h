#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestWorld.h"

namespace menu_test {

/// A colour of the game's own theme (data/ui/theme.json) as drawn, without its alpha, optionally darkened or
/// lightened by shade.
engine::Vec3 ThemeRgb(std::string_view name, float shade = 1.0f);

/// A picture read back from a PNG capture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// Colour at a pixel counted from the lower-left corner, as the interface counts. RGB in [0, 1].
    engine::Vec3 At(int x, int y) const;
    /// True when the pixel's colour lies within tolerance of want on every channel.
    bool Near(int x, int y, const engine::Vec3& want, float tolerance = 0.12f) const;
};

/// The whole game in an offscreen window of a given size: every module, the real scenes, the start-up run
/// through to the main menu. Captures go to "menu-shots/<name>.png" in the working folder.
class RenderedGame {
  public:
    /// Opens the window; false (with the reason) when this machine has no OpenGL 3.3 context. offscreen false:
    /// a visible, resizable window on the display that DISPLAY names.
    bool Open(int width, int height, std::string* error, bool offscreen = true);
    /// The window's loop.
    engine::WindowedRunner& runner() { return *runner_; }
    ~RenderedGame();

    engine::Engine& world() { return tw.world(); }
    content::GameModules& modules() { return *modules_; }
    /// Runs frames of 1/60 s through the window (pump, step, draw).
    void Frames(int count);
    /// Runs until the main menu has been up for a moment.
    bool ReachMenu();
    /// The centre of an element in screen pixels (origin lower-left).
    engine::Vec2 Centre(const std::string& name);
    /// The size of an element in screen pixels.
    engine::Vec2 Size(const std::string& name);
    /// A tap at the centre of the named element, then a few frames.
    void Tap(const std::string& name);
    /// Captures the next frame to menu-shots/<name>.png and reads it back.
    Picture Shot(const std::string& name);
    /// Where the captures go.
    static std::filesystem::path ShotFolder();

    voltrun::TestWorld tw;

  private:
    std::unique_ptr<content::GameModules> modules_;
    std::unique_ptr<engine::WindowedRunner> runner_;
};

} // namespace menu_test
