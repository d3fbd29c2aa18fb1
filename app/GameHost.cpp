#include "app/GameHost.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/RunSummary.h"
#include "content/Content.h"
#include "content/GameModules.h"
#include "content/ReloadKey.h"
#include "content/SoundLibrary.h"
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RunInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/shell/GameManager.h"
#include "sdk/Services.h"

namespace app {

struct GameHost::Impl {
    RunOptions options;
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<content::GameModules> modules;
    std::unique_ptr<content::ReloadKey> reloadKey;
};

GameHost::GameHost(RunOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    const RunOptions& o = impl_->options;
    engine::EngineConfig config;
    config.seed = o.seed;
    config.dataDir = o.dataDir;
    config.configDir = o.configDir;
    impl_->world = std::make_unique<engine::Engine>(config);
    // Launch options reach the game through RunInfo (set after the new world reset the statics).
    if (!o.level.empty()) engine::RunInfo::SetOption("level", o.level);
    if (o.bot) engine::RunInfo::SetOption("bot", "1");
    // The bot without a level plays the menus as well.
    if (o.bot && o.level.empty()) engine::RunInfo::SetOption("pilot", "menus");
    if (!o.link.empty()) engine::RunInfo::SetOption("link", o.link);
    if (!o.services.empty()) engine::RunInfo::SetOption("services", o.services);
    if (!o.servicesUrl.empty()) engine::RunInfo::SetOption("services-url", o.servicesUrl);
    engine::RunInfo::SetOption("seed", std::to_string(o.seed));
    if (o.headless) engine::RunInfo::SetOption("headless", "1");
    impl_->modules = std::make_unique<content::GameModules>(*impl_->world);
    if (o.headless) {
        // Nothing will be drawn: the renderer and the interface skip what only a drawing backend reads, and the
        // animators leave unposed the model parts that only the renderer reads.
        impl_->modules->render().SetGatherWhileHeadless(false);
        impl_->modules->animation().SetPosingLooks(false);
        // A headless run never starts a browser: links it would open are only logged.
        engine::Application::SetLinkOpener([](const std::string& url) {
            engine::Log("Open URL: " + url);
            return true;
        });
    }
    impl_->modules->services().SetOpenUrl([](std::string_view url) { engine::Application::OpenURL(url); });
    content::ContentHold content = content::RegisterAll(*impl_->world);
    if (o.reloadKey) {
        impl_->reloadKey = std::make_unique<content::ReloadKey>(impl_->modules->input(), engine::Paths::GameDataDir(),
                                                                std::move(content));
        impl_->world->AddModule(impl_->reloadKey.get());
    }
    // Synthesised sounds are kept in the player's data between runs.
    content::SoundLibrary::SetCacheFolder(impl_->world->dataDir() / "Sound Cache");
}

GameHost::~GameHost() {
    if (impl_->reloadKey) impl_->world->RemoveModule(impl_->reloadKey.get());
    impl_->modules.reset();
    impl_->world.reset();
}

engine::Engine& GameHost::world() { return *impl_->world; }

namespace {

// The video drivers SDL falls back to when there is no display: they draw where no one can see.
bool DrawsNowhere(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// Set by SIGINT or SIGTERM during a headless run: the run stops at the end of its frame and quits as a player
// closing the game would, saving progress. (With a window, SDL turns these signals into a quit event.)
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) { stopAsked = 1; }

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = AskToStop;
    // Once asked, the default comes back: a second Ctrl+C during the quit ends the program at once.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// True when the player chose the driver by name (SDL_VIDEODRIVER), as tests and captures do.
bool DriverAskedFor(const std::string& driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

} // namespace

int GameHost::Run() {
    engine::Engine& w = *impl_->world;
    const RunOptions& o = impl_->options;
    w.LoadScene(0);
    int code = 0;
    if (o.headless) {
        const float dt = w.config().fixedFrameTime;
        long long frames = 0;
        CatchStopSignals();
        while (!w.quitRequested()) {
            w.Step(dt);
            ++frames;
            if (o.frames && frames >= *o.frames) break;
            if (o.seconds && w.time() >= *o.seconds) break;
            if (stopAsked) {
                engine::Log("Asked to stop: quitting");
                break;
            }
        }
    } else {
        // Offscreen runs render through EGL without any display.
        if (o.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::RenderModule& render = impl_->modules->render();
        engine::WindowedRunner runner(w, render);
        engine::WindowSettings ws;
        // The window opens as the settings last left it (the game manager applies them again at start-up).
        ws.fullscreen = o.fullscreen || w.settings().GetInt(GameManager::FULL_SCREEN_KEY, 0) == 1;
        ws.vsync = !o.offscreen && w.settings().GetInt(GameManager::VSYNC_KEY, 1) != 0;
        engine::UiModule& ui = impl_->modules->ui();
        runner.SetViewportListener([&ui](int width, int height) {
            ui.SetScreenSize(engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
        });
        std::string error;
        if (!runner.Open(ws, &error)) {
            engine::LogError("Cannot open the game window: " + error);
            std::fprintf(stderr, "voltrun: cannot open a window (%s). Use --headless, or --offscreen without a display.\n",
                         error.c_str());
            return 1;
        }
        // Without a display SDL falls back to a driver that draws nowhere: a window no one sees would run for ever.
        const std::string driver = runner.window().videoDriver();
        if (!o.offscreen && DrawsNowhere(driver) && !DriverAskedFor(driver)) {
            engine::LogError("No display to open the game window on (video driver " + driver + ")");
            std::fprintf(stderr, "voltrun: no display: use --headless or --offscreen\n");
            return 1;
        }
        if (!o.offscreen) impl_->modules->audio().SetOutput(std::make_unique<engine::SdlAudioOutput>());
        engine::RunLimits limits;
        if (o.frames) limits.frames = *o.frames;
        if (o.seconds) limits.seconds = *o.seconds;
        limits.screenshot = o.screenshot;
        runner.Run(limits);
        if (!o.screenshot.empty() && !runner.screenshotWritten()) code = 1;
    }
    // Leaving the game the way a player closing it would: quit handlers save progress.
    if (!w.quitRequested()) w.AppQuit();
    if (sdk::Services* services = sdk::Services::Find(w)) services->Settle();
    std::printf("%s\n", RunSummaryLine(w).c_str());
    std::fflush(stdout);
    if (code != 0) std::fprintf(stderr, "voltrun: the screenshot %s could not be written\n", o.screenshot.c_str());
    return code;
}

} // namespace app
