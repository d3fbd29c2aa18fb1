// A long headless run of the whole game: the autoplay bot plays every level in turn (classic levels 0 to 5, one
// variant each, then survival levels 0 to 3), the next level loaded through the game manager as the menus do,
// for an hour of game time at 1/60 s frames. Reports the cost of a frame in processor time (percentiles of play
// frames, the costliest frame that loaded or set up a level) and the longest frame of play by the clock, the peak
// resident memory, and the resident memory after the first pass over the levels against after the last one: it
// must not grow once every level has been played.
//
// --soak_minutes=N sets the game time played (default 60); the rest of the options are Google Benchmark's.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>

#include "tests/support/SurvivalSetUp.h"
#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/render/RenderModule.h"
#include "game/levels/AutoplayBot.h"
#include "game/levels/LevelManagerBase.h"
#include "game/shell/GameManager.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Frames after a scene switch that count as loading it (pools filled, paths built). [frames]
constexpr int SETTLE_FRAMES = 60;
// A level the bot has not finished by then is left for the next one. [seconds of game time]
constexpr double LEVEL_LIMIT = 150.0;
// Time left on the level after it ended (the XP award, the end panels). [seconds of game time]
constexpr double AFTER_END = 4.0;
// A variant every level has (variant 0 of level 0 is the tutorial).
constexpr int CLASSIC_VARIANT = 2;

double g_soakMinutes = 60.0;

struct Level {
    LevelType type;
    int index;
};

const std::vector<Level>& Rotation() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> l;
        for (int i = 0; i <= 5; ++i) l.push_back({LevelType::Classic, i});
        for (int i = 0; i <= 3; ++i) l.push_back({LevelType::Survival, i});
        return l;
    }();
    return levels;
}

// "VmRSS" or "VmHWM" of this process, in megabytes.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0.0;
}

// Processor time of the calling thread, in milliseconds: what a frame costs, without the time the machine gave
// to other programs meanwhile.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Frame costs counted in bins of 10 microseconds up to 200 ms (slower ones in the last bin, the largest kept
// apart). Fixed storage touched up front: what the run keeps resident is the game's, not the measurement's.
class FrameCosts {
  public:
    static constexpr double BIN_MS = 0.01;
    static constexpr std::size_t BINS = 20000;

    FrameCosts() : bins_(BINS, 0) {}
    void Add(double ms) {
        const auto bin = static_cast<std::size_t>(std::max(0.0, ms) / BIN_MS);
        ++bins_[std::min(bin, BINS - 1)];
        ++count_;
        max_ = std::max(max_, ms);
    }
    std::int64_t count() const { return count_; }
    double max() const { return max_; }
    /// The cost that fraction p of the frames stay at or below (upper edge of its bin).
    double Percentile(double p) const {
        if (count_ == 0) return 0.0;
        const auto want = static_cast<std::int64_t>(p * static_cast<double>(count_));
        std::int64_t seen = 0;
        for (std::size_t i = 0; i < BINS; ++i) {
            seen += bins_[i];
            if (seen > want) return std::min(max_, static_cast<double>(i + 1) * BIN_MS);
        }
        return max_;
    }

  private:
    std::vector<std::int64_t> bins_;
    std::int64_t count_ = 0;
    double max_ = 0.0;
};

void BM_Soak(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine world(voltrun::QuietConfig(11, "voltrun-bench-soak"));
        content::GameModules modules(world);
        engine::RunInfo::SetOption("bot", "1");
        engine::RunInfo::SetOption("headless", "1");
        modules.render().SetGatherWhileHeadless(false); // as a headless run of the program
        content::RegisterAll(world, VOLTRUN_DATA_DIR);
        world.LoadScene(0);

        FrameCosts play;           // processor milliseconds of frames of play
        double slowestWall = 0.0;  // the longest frame of play by the clock
        double slowestLoad = 0.0;  // the costliest frame that switched scenes or set the new one up
        int settling = 0;
        const double gameSeconds = g_soakMinutes * 60.0;
        auto step = [&] {
            const int loads = world.sceneLoadCount();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            world.Step(FRAME);
            const double ms = ThreadCpuMs() - cpuStart;
            const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (world.sceneLoadCount() != loads) settling = SETTLE_FRAMES;
            if (settling > 0) {
                --settling;
                slowestLoad = std::max(slowestLoad, ms);
            } else {
                play.Add(ms);
                slowestWall = std::max(slowestWall, wall);
            }
        };

        // Start-up and the main menu, as a player would see them.
        for (int i = 0; i < 1200 && !(GameManager::instance && world.activeSceneIndex() == 1); ++i) step();
        if (!GameManager::instance) {
            state.SkipWithError("the game did not reach the main menu");
            return;
        }

        int levelsPlayed = 0, levelsEnded = 0, passes = 0;
        std::vector<double> rssByPass;
        const auto wallStart = std::chrono::steady_clock::now();
        while (world.time() < gameSeconds && !world.quitRequested()) {
            const Level& level = Rotation()[static_cast<std::size_t>(levelsPlayed) % Rotation().size()];
            GameManager::instance->LoadLevel(level.type, level.index,
                                             level.type == LevelType::Classic ? CLASSIC_VARIANT : GameManager::NO_VARIANT);
            const int loads = world.sceneLoadCount();
            for (int i = 0; i < 600 && world.sceneLoadCount() == loads; ++i) step();
            // The run goes on to the next level itself instead of ending when this one is over.
            if (engine::GameObject* bot = world.Find("Autoplay Bot"))
                if (auto* b = bot->GetComponent<AutoplayBot>()) b->quitWhenOver = false;
            const double from = world.time();
            double endedAt = -1.0;
            while (world.time() - from < LEVEL_LIMIT && world.time() < gameSeconds && !world.quitRequested()) {
                step();
                const engine::GameObject* o = world.FindWithTag(LevelManagerBase::TAG);
                const auto* manager = o ? o->GetComponent<LevelManagerBase>() : nullptr;
                if (endedAt < 0.0 && manager && manager->IsGameOver()) endedAt = world.time();
                if (endedAt >= 0.0 && world.time() - endedAt >= AFTER_END) break;
            }
            levelsEnded += endedAt >= 0.0 ? 1 : 0;
            if (++levelsPlayed % static_cast<int>(Rotation().size()) == 0) {
                ++passes;
                rssByPass.push_back(StatusMegabytes("VmRSS"));
            }
        }
        const double rssAtEnd = StatusMegabytes("VmRSS");
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

        state.counters["game_minutes"] = world.time() / 60.0;
        state.counters["game_s_per_wall_s"] = world.time() / std::max(wall, 1e-9);
        state.counters["levels"] = levelsPlayed;
        state.counters["levels_ended"] = levelsEnded;
        state.counters["passes"] = passes;
        state.counters["frames"] = static_cast<double>(play.count());
        state.counters["p50_ms"] = play.Percentile(0.50);
        state.counters["p95_ms"] = play.Percentile(0.95);
        state.counters["p99_ms"] = play.Percentile(0.99);
        state.counters["max_ms"] = play.max();
        state.counters["max_wall_ms"] = slowestWall;
        state.counters["max_load_ms"] = slowestLoad;
        state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM");
        const double first = rssByPass.empty() ? 0.0 : rssByPass.front();
        const double last = rssByPass.empty() ? 0.0 : rssByPass.back();
        state.counters["rss_pass1_mb"] = first;
        state.counters["rss_last_pass_mb"] = last;
        state.counters["rss_end_mb"] = rssAtEnd;
        // About zero: nothing piles up from one pass over the levels to the next.
        state.counters["rss_growth_mb"] = passes >= 2 ? last - first : 0.0;
        std::string label = passes < 2 ? "fewer than two passes: no growth figure; " : "";
        label += "resident MB after each pass:";
        for (double mb : rssByPass) label += " " + std::to_string(static_cast<int>(mb * 10.0 + 0.5) / 10.0).substr(0, 5);
        state.SetLabel(label);
    }
}
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Our own option first; Google Benchmark rejects what it does not know.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--soak_minutes=", 0) == 0) g_soakMinutes = std::max(0.1, std::atof(arg.c_str() + 15));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
