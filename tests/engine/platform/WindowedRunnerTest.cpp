/*
 * Drives a WindowedRunner over a hidden 160 by 120 window on SDL's offscreen video driver and
 * checks when its loop ends, how it paces frames and what it carries between window, world and
 * renderer. Small components act from inside the loop: they quit after some frames, stop the
 * game's time on an app pause, or end a run that hangs. The fixture opens the window before each
 * test, and the test is skipped where no OpenGL context can be had.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Quits during its third frame by default; that frame still counts, so Run returns 3. The equality
// test makes it ask once.
struct QuitAfter : Component {
    int frames = 0;
    int limit = 3;
    void OnFrameStep() override {
        if (++frames == limit) Application::Quit();
    }
};

// Pauses the game when the app is paused, as the game's home navigation does.
struct PauseOnAppPause : Component {
    // Does nothing on resume, so a test can still read a time scale of 0 after the run.
    void OnAppPause(bool paused) override {
        if (paused) engine().SetTimeScale(0.0f);
    }
};

// Ends a run that would otherwise never end (after five seconds of real time), and says so.
struct Backstop : Component {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool fired = false;
    void OnFrameStep() override {
        // Real time is measured because the game's own time may be standing still, which is the
        // very case this guards against.
        if (!fired && std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) {
            fired = true;
            Application::Quit();
        }
    }
};

// Queues the event SDL would send instead of moving any real focus, so the runner meets it when it
// next reads events. The window's id marks the event as meant for this window.
void LoseFocus(Window& window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = window.windowId();
    SDL_PushEvent(&e);
}

class Runner : public voltrun::WorldTest {
protected:
    void SetUp() override {
        // SDL reads this variable when its video starts, so it has to be set before Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        world().AddModule(&render);
        runner = std::make_unique<WindowedRunner>(world(), render);
        WindowSettings s;
        s.width = 160;
        s.height = 120;
        s.hidden = true;
        // Without vsync the swap does not hold frames back, so the pacing tests measure the
        // runner's own waiting.
        s.vsync = false;
        std::string error;
        // A skip here returns from SetUp: the camera is not made and the test body does not run,
        // but TearDown still does.
        if (!runner->Open(s, &error)) GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
        world().CreateObject("Main Camera").AddComponent<Camera>();
    }
    void TearDown() override {
        // The runner was built on the world and the render module, so it goes before the module is
        // removed.
        runner.reset();
        world().RemoveModule(&render);
    }
    RenderModule render;
    std::unique_ptr<WindowedRunner> runner;
};

} // namespace

TEST_F(Runner, RunsToTheFrameLimitAndLeavesAScreenshot) {
    const auto shot = tw.dataDir() / "shots" / "end.png";
    EXPECT_EQ(runner->Run({.frames = 4, .screenshot = shot}), 4);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(render.isHeadless());
    EXPECT_EQ(world().frameCount(), 4);
}

TEST_F(Runner, StopsWhenTheGameQuits) {
    // The limit of 100 is far above the quitter's 3, so a result of 3 can only come from the quit.
    world().CreateObject("Quitter").AddComponent<QuitAfter>();
    EXPECT_EQ(runner->Run({.frames = 100}), 3);
}

TEST_F(Runner, HonoursTheTargetFrameRate) {
    world().SetTargetFrameRate(30);
    const auto start = std::chrono::steady_clock::now();
    runner->Run({.frames = 7});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seven frames have six gaps, 0.2 s in all. Only a lower bound is checked, since a slow
    // machine may take longer.
    EXPECT_GE(seconds, 6.0 / 30.0) << "seven frames at 30 per second span at least six periods";
}

TEST_F(Runner, ScreenSleepFollowsTheWorldsFlag) {
    world().SetNeverSleep(true);
    runner->Run({.frames = 1});
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    world().SetNeverSleep(false);
    runner->Run({.frames = 1});
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(Runner, OpeningFillsTheDeviceFactsFromTheGlContext) {
    const SystemInfo& info = SystemInfo::Current();
    EXPECT_NE(info.graphicsDeviceName, "Null Device");
    EXPECT_EQ(info.graphicsDeviceVersion.rfind("OpenGL ", 0), 0u);
    EXPECT_GE(info.graphicsShaderLevel, 45);
    EXPECT_GE(info.maxTextureSize, 1024);
    EXPECT_EQ(info.screenWidth, 160);
    EXPECT_EQ(info.screenHeight, 120);
}

TEST_F(Runner, ViewportListenersHearTheSizeAtOnceAndOnEveryResize) {
    std::vector<Vec2> sizes;
    runner->SetViewportListener([&](int w, int h) { sizes.emplace_back(w, h); });
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], Vec2(160, 120));
    runner->RunFrame(0.016f);
    EXPECT_EQ(sizes.size(), 1u) << "no change, no call";
    // Resizes the SDL window behind the runner's back; the next frame has to notice it.
    SDL_SetWindowSize(static_cast<SDL_Window*>(runner->window().nativeHandle()), 200, 100);
    runner->RunFrame(0.016f);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1], Vec2(200, 100));
    EXPECT_EQ(render.viewportWidth(), 200);
    EXPECT_EQ(world().FindComponent<Camera>()->pixelHeight(), 100);
}

TEST_F(Runner, TheDisplaysRateIsKeptWithoutVsync) {
    world().SetTargetFrameRate(Engine::DISPLAY_FRAME_RATE);
    const int hz = world().displayRefreshRate();
    ASSERT_GT(hz, 0);
    const auto start = std::chrono::steady_clock::now();
    runner->Run({.frames = 7});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 6.0 / hz) << "seven frames at the display's " << hz << " Hz span at least six periods";
}

TEST_F(Runner, TheWindowFollowsTheWorldsFullScreenRequest) {
    world().SetFullScreen(true);
    runner->RunFrame(0.016f);
    // Applied, or refused and the request withdrawn: the two never disagree for more than a frame.
    EXPECT_EQ(runner->window().fullscreen(), world().fullScreen());
    world().SetFullScreen(false);
    runner->RunFrame(0.016f);
    EXPECT_FALSE(runner->window().fullscreen());
    EXPECT_FALSE(world().fullScreen());
}

TEST_F(Runner, ALimitedRunReachesItsLimitWhenTheWindowLosesFocus) {
    world().CreateObject("Home Navigation").AddComponent<PauseOnAppPause>();
    Backstop& backstop = world().CreateObject("Backstop").AddComponent<Backstop>();
    LoseFocus(runner->window());
    // A pause let through would set the time scale to 0, and 0.25 seconds of game time would never
    // pass.
    runner->Run({.seconds = 0.25});
    EXPECT_FALSE(backstop.fired) << "the time limit was never reached";
    EXPECT_GE(world().time(), 0.25);
    EXPECT_FALSE(runner->events().paused());
}

TEST_F(Runner, AnUnlimitedRunStillPausesWhenTheWindowLosesFocus) {
    world().CreateObject("Home Navigation").AddComponent<PauseOnAppPause>();
    world().CreateObject("Quitter").AddComponent<QuitAfter>();
    LoseFocus(runner->window());
    // No limit is given; the quitter counts frames, not game time, so it ends the run even while
    // paused.
    runner->Run();
    EXPECT_TRUE(runner->events().paused());
    EXPECT_EQ(world().timeScale(), 0.0f);
}

TEST_F(Runner, AScreenshotThatCannotBeWrittenIsReported) {
    // The temporary stream closes at the end of this statement, leaving a plain file where the
    // next path needs a folder.
    std::ofstream(tw.dataDir() / "a-file") << "in the way";
    runner->Run({.frames = 2, .screenshot = tw.dataDir() / "a-file" / "end.png"});
    EXPECT_FALSE(runner->screenshotWritten());
    // A second run with a good path shows that the earlier failure does not stick.
    runner->Run({.frames = 2, .screenshot = tw.dataDir() / "end.png"});
    EXPECT_TRUE(runner->screenshotWritten());
}
