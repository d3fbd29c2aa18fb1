#include <csignal>
#include <cstdlib>
#include <string>

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/levels/LevelManagerBase.h"
#include "game/shell/GameManager.h"
#include "game/ui/MobileControls.h"
#include "tests/game/ui/RenderedMenu.h"

extern char** environ;

namespace {

using menu_test::ThemeRgb;
using engine::Vec2;
using menu_test::Picture;
using menu_test::RenderedGame;

// A virtual X display of its own (Xvfb), larger than the game's window and of another shape, for as long as the
// test runs.
class XServer {
  public:
    XServer(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        close(fds[1]);
        if (pid_ > 0) {
            // Xvfb writes its display number once it accepts clients.
            char buf[16] = {};
            const ssize_t n = read(fds[0], buf, sizeof(buf) - 1);
            if (n > 0) display_ = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n' ? 1 : 0));
        }
        close(fds[0]);
        if (!display_.empty()) setenv("DISPLAY", display_.c_str(), 1);
    }
    ~XServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool running() const { return !display_.empty(); }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

constexpr int SCREEN_W = 1680, SCREEN_H = 1050; // a 16:10 desktop
constexpr int WINDOW_W = 1280, WINDOW_H = 720;  // the game's 16:9 window

class DisplayMode : public ::testing::Test {
  protected:
    XServer x{SCREEN_W, SCREEN_H};
    RenderedGame game;

    void SetUp() override {
        if (!x.running()) GTEST_SKIP() << "Xvfb could not be started";
        game.world().settings().SetInt(GameManager::VSYNC_KEY, 0);
        std::string error;
        if (!game.Open(WINDOW_W, WINDOW_H, &error, false))
            GTEST_SKIP() << "No window on the virtual display: " << error;
        ASSERT_TRUE(game.ReachMenu());
    }

    engine::Window& window() { return game.runner().window(); }
    // Runs until the window has taken the wanted size (the X server answers asynchronously).
    bool Reaches(int w, int h) {
        for (int i = 0; i < 120; ++i) {
            game.Frames(1);
            if (window().drawableWidth() == w && window().drawableHeight() == h) {
                game.Frames(3);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Everything that draws follows the size: the GL viewport, the interface's screen and the cameras.
    void ExpectLaidOutFor(int w, int h) {
        EXPECT_EQ(game.modules().render().viewportWidth(), w);
        EXPECT_EQ(game.modules().render().viewportHeight(), h);
        EXPECT_EQ(game.modules().ui().screenSize(), Vec2(w, h));
        std::vector<engine::Camera*> cameras;
        game.world().FindComponents(cameras);
        for (engine::Camera* c : cameras) {
            EXPECT_EQ(c->pixelWidth(), w);
            EXPECT_EQ(c->pixelHeight(), h);
        }
    }
    ::testing::AssertionResult Shows(const Picture& p, const std::string& element, const engine::Vec3& colour,
                                     Vec2 share) {
        const Vec2 c = game.Centre(element) + share * game.Size(element);
        if (p.Near(static_cast<int>(c.x), static_cast<int>(c.y), colour))
            return ::testing::AssertionSuccess();
        const engine::Vec3 got = p.At(static_cast<int>(c.x), static_cast<int>(c.y));
        return ::testing::AssertionFailure() << element << " at (" << c.x << ", " << c.y << ") shows (" << got.r << ", "
                                             << got.g << ", " << got.b << ")";
    }
};

} // namespace

TEST_F(DisplayMode, FullScreenTakesTheDesktopsResolutionAndTheMenuFillsIt) {
    ExpectLaidOutFor(WINDOW_W, WINDOW_H);
    game.Tap("Settings Button");
    game.Tap("Full Screen Toggle");
    ASSERT_TRUE(Reaches(SCREEN_W, SCREEN_H))
        << "now " << window().drawableWidth() << " x " << window().drawableHeight();
    EXPECT_TRUE(window().fullscreen());
    EXPECT_EQ(game.world().settings().GetInt(GameManager::FULL_SCREEN_KEY), 1);
    ExpectLaidOutFor(SCREEN_W, SCREEN_H);
    const Picture full = game.Shot("display-fullscreen");
    ASSERT_EQ(full.width, SCREEN_W);
    ASSERT_EQ(full.height, SCREEN_H);
    // The interface reaches every edge: the header along the top right, the back button top left, the settings
    // backdrop in the far corner (the cleared colour would show where nothing was drawn).
    EXPECT_TRUE(Shows(full, "Back Button", ThemeRgb("grey"), {0.4f, 0.3f}));
    EXPECT_TRUE(full.Near(SCREEN_W - 3, SCREEN_H - 3, ThemeRgb("ink"), 0.05f));
    EXPECT_TRUE(full.Near(SCREEN_W - 3, 3, ThemeRgb("ink"), 0.05f));

    game.Tap("Full Screen Toggle");
    ASSERT_TRUE(Reaches(WINDOW_W, WINDOW_H))
        << "now " << window().drawableWidth() << " x " << window().drawableHeight();
    EXPECT_FALSE(window().fullscreen());
    ExpectLaidOutFor(WINDOW_W, WINDOW_H);
    const Picture windowed = game.Shot("display-windowed");
    EXPECT_EQ(windowed.width, WINDOW_W);
    EXPECT_TRUE(Shows(windowed, "Back Button", ThemeRgb("grey"), {0.4f, 0.3f}));
}

TEST_F(DisplayMode, ALevelKeepsItsPictureAndInterfaceThroughAResizeAndFullScreen) {
    GameManager::instance->SetOnScreenControls(GameManager::OnScreenControls::On);
    GameManager::instance->LoadLevel(LevelType::Classic, 0, 0);
    game.Frames(240); // past the count-down
    engine::GameObject* overlay = game.world().Find("Mobile Controls");
    ASSERT_NE(overlay, nullptr);
    MobileControls* layout = overlay->GetComponent<MobileControls>();
    auto expectHud = [&](const char* what) {
        // The controls are laid out against the canvas as it now is, both sticks on the screen.
        engine::Canvas* canvas = overlay->GetComponent<engine::RectTransform>()->canvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(layout->targetResolution, canvas->size()) << what;
        const Vec2 screen = game.modules().ui().screenSize();
        for (const char* name : {"Left Joystick", "Right Joystick", "Pause Button"}) {
            const Vec2 c = game.Centre(name);
            EXPECT_GT(c.x, 0.0f) << what << ": " << name;
            EXPECT_LT(c.x, screen.x) << what << ": " << name;
            EXPECT_GT(c.y, 0.0f) << what << ": " << name;
            EXPECT_LT(c.y, screen.y) << what << ": " << name;
        }
        // The sticks keep their place relative to the screen's width.
        EXPECT_NEAR(game.Centre("Left Joystick").x + game.Centre("Right Joystick").x, screen.x, 4.0f) << what;
    };
    expectHud("window");

    window().SetSize(1000, 760);
    ASSERT_TRUE(Reaches(1000, 760)) << "now " << window().drawableWidth() << " x " << window().drawableHeight();
    ExpectLaidOutFor(1000, 760);
    expectHud("resized");

    GameManager::instance->SetFullScreen(true);
    ASSERT_TRUE(Reaches(SCREEN_W, SCREEN_H))
        << "now " << window().drawableWidth() << " x " << window().drawableHeight();
    ExpectLaidOutFor(SCREEN_W, SCREEN_H);
    expectHud("full screen");
    const Picture level = game.Shot("display-level-fullscreen");
    ASSERT_EQ(level.width, SCREEN_W);
    // The arena is drawn to the far corners (no band of cleared colour where the old viewport ended).
    const engine::Vec3 corner = level.At(SCREEN_W - 2, SCREEN_H - 2);
    const engine::Vec3 inside = level.At(WINDOW_W - 10, WINDOW_H - 10);
    EXPECT_GT(corner.r + corner.g + corner.b, 0.05f);
    EXPECT_GT(inside.r + inside.g + inside.b, 0.05f);
}
