#include "app/GameHost.h"

#include <cstdio>

#include "app/RunSummary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"

#ifdef VOLTRUN_HAS_CONTENT
#include "content/Content.h"
#endif

namespace app {

struct GameHost::Impl {
    RunOptions options;
    std::unique_ptr<engine::Engine> world;
};

GameHost::GameHost(RunOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    const RunOptions& o = impl_->options;
    engine::EngineConfig config;
    config.seed = o.seed;
    config.dataDir = o.dataDir;
    config.configDir = o.configDir;
    impl_->world = std::make_unique<engine::Engine>(config);
    // Launch options reach the game through RunInfo (set after the world reset the statics).
    if (!o.level.empty()) engine::RunInfo::SetOption("level", o.level);
    if (o.bot) engine::RunInfo::SetOption("bot", "1");
    if (!o.link.empty()) engine::RunInfo::SetOption("link", o.link);
    engine::RunInfo::SetOption("seed", std::to_string(o.seed));
#ifdef VOLTRUN_HAS_CONTENT
    content::RegisterAll(*impl_->world);
#else
    impl_->world->scenes().Register(0, "Start-up", [](engine::Engine&) {});
#endif
}

GameHost::~GameHost() = default;

engine::Engine& GameHost::world() { return *impl_->world; }

int GameHost::Run() {
    engine::Engine& w = *impl_->world;
    const RunOptions& o = impl_->options;
    if (!o.headless) engine::Log("No window backend in this build; running headless");
    w.LoadScene(0);
    const float dt = w.config().fixedFrameTime;
    long long frames = 0;
    while (!w.quitRequested()) {
        w.Step(dt);
        ++frames;
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && w.time() >= *o.seconds) break;
        if (!o.frames && !o.seconds && o.headless && frames >= 60 * 60 * 60) break; // an hour of game time at most
    }
    // Leaving the game the way a player closing it would: quit handlers save progress.
    if (!w.quitRequested()) w.AppQuit();
    std::printf("%s\n", RunSummaryLine(w).c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace app
