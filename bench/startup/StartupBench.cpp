// How long the program takes from being started to its main menu, headless and with a window (offscreen),
// beside a bare start of the same program (--help) for the ratio, and the peak resident memory of the run.
// Every run spawns the real program on a data and settings folder of its own, kept from run to run as a
// player's are (the first, untimed run makes them, with the sound cache); a run counts as at the main menu
// when the menu's first frame logs its rating check, and is then ended.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The lines the main menu's rating panel logs on its first frame, one of which every start-up prints.
constexpr std::string_view MENU_LINES[] = {"numLoads:", "Rated, disabled"};

struct Run {
    double seconds = 0.0; // from spawning to the main menu (or to the end, for a bare start)
    double peakMb = 0.0;  // peak resident memory of the process
    bool reachedMenu = false;
};

fs::path Folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("voltrun-bench-startup-" + std::to_string(getpid())) / name;
    fs::create_directories(folder);
    return folder;
}

// The program measured: the one built with this benchmark, or another build named by VOLTRUN_BENCH_PROGRAM
// (to compare two builds on the same machine).
std::string Program() {
    const char* other = std::getenv("VOLTRUN_BENCH_PROGRAM");
    return other && *other ? other : VOLTRUN_PROGRAM;
}

// Spawns the program with args; with untilMenu, reads its log until the main menu shows and then ends it.
Run Spawn(const std::vector<std::string>& args, bool untilMenu) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const std::string program = Program();
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + program);
    }

    Run run;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        if (untilMenu) {
            for (std::string_view line : MENU_LINES)
                if (pending.find(line) != std::string::npos) run.reachedMenu = true;
            if (run.reachedMenu) break;
            // Keep only a tail long enough to hold a line split across reads.
            if (pending.size() > 256) pending.erase(0, pending.size() - 256);
        }
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (untilMenu) kill(pid, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

double BareStart() { return Spawn({"--help"}, false).seconds; }

// The fastest of a few bare starts: the cost of starting the process and its libraries at all.
double BestBareStart() {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, BareStart());
    return best;
}

// The mean start of the timed runs beside the best bare start, and the highest resident memory a start reached.
void ReportStarts(benchmark::State& state, double seconds, double peakMb) {
    const double bare = BestBareStart();
    const double mean = seconds / static_cast<double>(state.iterations());
    state.counters["to_menu_s"] = mean;
    state.counters["bare_start_s"] = bare;
    state.counters["x_bare"] = mean / bare;
    state.counters["peak_rss_MB"] = peakMb;
}

// One timed start to the main menu, its time added to seconds and its memory to peak; false (the benchmark skipped)
// when the menu never showed.
bool TimedStart(benchmark::State& state, const std::vector<std::string>& args, double& seconds, double& peak) {
    const Run run = Spawn(args, true);
    if (!run.reachedMenu) {
        state.SkipWithError("the program never reached its main menu");
        return false;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    peak = std::max(peak, run.peakMb);
    return true;
}

void StartToMainMenu(benchmark::State& state, const std::vector<std::string>& mode, const std::string& name) {
    const fs::path data = Folder(name + "-data");
    const fs::path config = Folder(name + "-config");
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"--frames", "100000000", "--data-dir", data.string(), "--config-dir", config.string()});
    // The first start makes the player's folders and the sound cache; the timed ones are later starts.
    if (!Spawn(args, true).reachedMenu) {
        state.SkipWithError("the program never reached its main menu");
        return;
    }
    double seconds = 0.0, peak = 0.0;
    for (auto _ : state)
        if (!TimedStart(state, args, seconds, peak)) return;
    ReportStarts(state, seconds, peak);
}

// A player's very first start: a data folder of its own each time, so there is no sound cache yet and every effect is
// synthesised (on a thread of its own, while the menus load).
void HeadlessFirstStartToMainMenu(benchmark::State& state) {
    double seconds = 0.0, peak = 0.0;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = Folder("first-data-" + std::to_string(run));
        const fs::path config = Folder("first-config-" + std::to_string(run++));
        if (!TimedStart(state,
                        {"--headless", "--frames", "100000000", "--data-dir", data.string(), "--config-dir",
                         config.string()},
                        seconds, peak))
            return;
    }
    ReportStarts(state, seconds, peak);
}

void BareStartOfTheProgram(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(BareStart());
}
BENCHMARK(BareStartOfTheProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void HeadlessStartToMainMenu(benchmark::State& state) { StartToMainMenu(state, {"--headless"}, "headless"); }
BENCHMARK(HeadlessStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK(HeadlessFirstStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void WindowedStartToMainMenu(benchmark::State& state) { StartToMainMenu(state, {"--offscreen"}, "windowed"); }
BENCHMARK(WindowedStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with the game services' sign-in unable to start, so the loading screen waits for no sign-in at all:
// what the program's own start-up costs.
void WindowedStartToMainMenuWithoutSignIn(benchmark::State& state) {
    StartToMainMenu(state, {"--offscreen", "--services", "gpgs=error-signin"}, "windowed-no-sign-in");
}
BENCHMARK(WindowedStartToMainMenuWithoutSignIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with a sign-in that takes half a second, as a sign-in dialog or a slow network does: the loading screen
// waits for it, as it must, so this is the start a player with such a sign-in sees.
void WindowedStartToMainMenuWithASlowSignIn(benchmark::State& state) {
    StartToMainMenu(state, {"--offscreen", "--services", "gpgs=late-signin:0.5"}, "windowed-slow-sign-in");
}
BENCHMARK(WindowedStartToMainMenuWithASlowSignIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    for (const char* name : {"voltrun-bench-startup-", "voltrun-bench-parts-"})
        fs::remove_all(fs::temp_directory_path() / (name + std::to_string(getpid())), ec);
    return 0;
}
