// What an online-service call costs the frame that makes it. The local analytics appends its line to the file
// on the calling thread; the networked analytics only hands the event to its worker, which queues it in the data
// folder and sends it. Both run in the same program, the local one as the reference, beside the 60 Hz frame
// budget (16667 us).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Services.h"

namespace {

constexpr double FRAME_BUDGET_US = 1e6 / 60.0;

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "voltrun-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void LogEvents(benchmark::State& state, const std::string& servicesUrl) {
    engine::SetConsoleLogging(false);
    Folder folder;
    engine::EngineConfig config;
    config.dataDir = folder.path / "data";
    config.configDir = folder.path / "config";
    config.memorySettings = true;
    std::filesystem::create_directories(config.dataDir);
    auto world = std::make_unique<engine::Engine>(config);
    sdk::Services::Config services;
    // Nobody listens there: the networked events stay queued, as they do while the server is away.
    services.servicesUrl = servicesUrl;
    auto sdk = std::make_unique<sdk::Services>(*world, services);
    sdk::Analytics& analytics = sdk->analytics();
    std::int64_t level = 0;
    for (auto _ : state) {
        analytics.LogEvent("level_up", {sdk::AnalyticsParameter("character", "Ball"),
                                        sdk::AnalyticsParameter("level", ++level)});
    }
    state.counters["frame_budget_us"] = FRAME_BUDGET_US;
    sdk.reset();
    world.reset();
}

void LocalAnalyticsLogEvent(benchmark::State& state) { LogEvents(state, ""); }
BENCHMARK(LocalAnalyticsLogEvent)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void NetworkAnalyticsLogEvent(benchmark::State& state) { LogEvents(state, "http://127.0.0.1:9"); }
BENCHMARK(NetworkAnalyticsLogEvent)->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
