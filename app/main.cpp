// Voltrun: a 3D arena action game. This is the program's entry: the command line, then one run of the game.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/ArgumentChecks.h"
#include "app/BuildInfo.h"
#include "app/DataFolderLock.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "sdk/HttpClient.h"

namespace {

// Exit codes, as --help lists them (a run that started ends with GameHost::Run's code: 0, or 1 on a failure).
constexpr int EXIT_FAILED = 1;
// Returned for whatever the parser refuses, before the data folder is locked or the settings
// folder created.
constexpr int EXIT_BAD_ARGUMENTS = 2;

std::string VersionLine() {
    std::string line = "voltrun " + std::string(app::BuildVersion());
    if (!app::BuildCommit().empty()) line += " (commit " + std::string(app::BuildCommit()) + ")";
    return line;
}

std::string HelpFooter() {
    // One place a line: what lives there, the folder on this machine, and what decides it.
    auto place = [](const char* what, const std::filesystem::path& where, const char* how) {
        std::string label = std::string("  ") + what;
        // Pads the label to the column where the second line's text starts: "  settings.json" has
        // 15 characters and gains 5 spaces. A name longer than 18 characters would be cut.
        label.resize(20, ' ');
        return label + where.string() + "\n" + std::string(20, ' ') + how + "\n";
    };
    return "Where files live:\n" +
           place("settings.json", engine::Paths::DefaultConfigDir() / "settings.json",
                 "($XDG_CONFIG_HOME/voltrun, or --config-dir)") +
           place("saves and stores", engine::Paths::DefaultDataDir(),
                 "($XDG_DATA_HOME/voltrun, or --data-dir; screenshots in its Screenshots/)") +
           place("game data", engine::Paths::GameDataDir(), "(tables, levels and font; VOLTRUN_DATA overrides)") +
           "\n"
           "Exit codes:\n"
           "  0  the run ended normally\n"
           "  1  a failure stopped the game: no display, the data folder in use by another Voltrun or not\n"
           "     writable, the settings folder not creatable, a screenshot not written, an error while running\n"
           "  2  bad arguments\n";
}

// Wraps one of the app's value checks for the command line.
CLI::Validator Check(std::string (*check)(const std::string&), const char* what) {
    // The parser takes an empty text as acceptance and anything else as the error, which is just
    // what the checks return. The description stands for the value in --help.
    return CLI::Validator([check](std::string& value) { return check(value); }, what);
}

} // namespace

int main(int argc, char** argv) {
    app::RunOptions o;
    CLI::App cli{"Voltrun: roll, walk and fire your combat robot through arena levels.", "voltrun"};
    cli.set_version_flag("--version", VersionLine(), "Print the name, version and commit of the program and exit");
    // Built before parsing, so the help shows the default folders even when --data-dir or
    // --config-dir is given.
    cli.footer(HelpFooter());
    auto* headlessOpt =
        cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed frame time");
    cli.add_flag("--offscreen", o.offscreen, "Render without a display");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    // These three are staging values: they reach the run options after parsing, and only if their
    // option was given.
    long long frames = 0;
    double seconds = 0;
    std::string seed;
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000000LL));
    // CheckSeconds needs its bounds as well, so it does not fit Check's function pointer; the
    // lambda supplies them. Zero is refused, as it is for --frames.
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
            ->check(CLI::Validator([](std::string& v) { return app::CheckSeconds(v, 0.001, 1e9); }, "SECONDS"));
    cli.add_option("--level", o.level, "Go straight to a level after start-up: classic:L:V, survival:L or tutorial")
        ->check(Check(app::CheckLevel, "LEVEL"));
    cli.add_flag("--bot", o.bot, "Let the autoplay bot drive the robot");
    cli.add_flag("--reload-key", o.reloadKey,
                 "Let F5 reread the game data (tuning tables, levels, interface theme and layouts) into the running "
                 "game and build the current scene again, to see an edit without a restart");
    auto* seedOpt = cli.add_option("--seed", seed, "Random seed of the run (0 to 18446744073709551615)")
                        ->check(Check(app::CheckSeed, "SEED"));
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and local stores");
    cli.add_option("--config-dir", o.configDir, "Folder for settings.json");
    // Giving this together with --headless is a parse error and ends with the bad-arguments code,
    // as a headless run draws nothing to capture.
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE (needs a window or --offscreen)")
        ->excludes(headlessOpt);
    cli.add_option("--link", o.link, "A dynamic link received at start-up")->check(Check(app::CheckHttpUrl, "URL"));
    cli.add_option("--services", o.services,
                   "Make the local online services misbehave, e.g. \"gpgs=fail-signin,cloud=late,ads=fail\"")
        ->check(Check(app::CheckServices, "FAULTS"));
    // The game-services server to use instead of the services kept on this machine.
    cli.add_option("--services-url", o.servicesUrl,
                   "Use the game-services server at URL (e.g. http://127.0.0.1:8780) for sign-in, cloud saves, "
                   "leaderboards, achievements and analytics")
        ->check([](const std::string& v) {
            // ValidBaseUrl answers with a bool and a separate reason; this joins them into the
            // single text the parser expects.
            std::string reason;
            return sdk::HttpClient::ValidBaseUrl(v, &reason) ? std::string() : "not a services address: " + reason;
        });
    try {
        // Runs the value checks too. Help and version requests also arrive as exceptions derived
        // from ParseError, so their handlers must come before the general one or they would end as
        // bad arguments.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Reported here rather than through cli.exit, which would return the library's own error
        // code instead of 2.
        std::fprintf(stderr, "voltrun: %s\nRun 'voltrun --help' for the options.\n", e.what());
        return EXIT_BAD_ARGUMENTS;
    }
    // An option converts to true when it was on the command line. Without it the limit stays
    // unset, so the run has none, and the seed keeps its default of 1.
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    // CheckSeed has let through only digits that fit 64 bits, so stoull reads the whole text
    // without throwing.
    if (*seedOpt) o.seed = std::stoull(seed);

    // One program at a time writes the saves and stores of a data folder.
    if (o.dataDir.empty()) o.dataDir = engine::Paths::DefaultDataDir();
    // Declared outside the try block so that it outlives the host: the folder stays locked while
    // the game quits, saves and is torn down.
    app::DataFolderLock lock;
    if (std::string error; !lock.Acquire(o.dataDir, error)) {
        std::fprintf(stderr, "voltrun: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    // Settings changed in play would be lost without their folder.
    if (o.configDir.empty()) o.configDir = engine::Paths::DefaultConfigDir();
    // create_directories returns false both on failure and when the folder already exists, so
    // is_directory tells the two apart: an existing folder passes, a file of that name does not.
    if (std::error_code ec;
        !std::filesystem::create_directories(o.configDir, ec) && !std::filesystem::is_directory(o.configDir)) {
        std::fprintf(stderr, "voltrun: cannot create the settings folder %s: %s\n", o.configDir.c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return EXIT_FAILED;
    }
    try {
        // Built inside the try block because start-up can throw as well as the run. The host is
        // destroyed before the handler runs, and returning from there still releases the lock.
        app::GameHost host(o);
        return host.Run();
    } catch (const std::exception& e) {
        engine::LogError(std::string("The game stopped: ") + e.what());
        return EXIT_FAILED;
    }
}
