// Voltrun: a 3D arena action game. This is the program's entry: the command line, then one run of the game.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <regex>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "sdk/HttpClient.h"

int main(int argc, char** argv) {
    app::RunOptions o;
    CLI::App cli{"Voltrun: roll, walk and fire your combat robot through arena levels."};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed frame time");
    cli.add_flag("--offscreen", o.offscreen, "Render without a display");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    long long frames = 0;
    double seconds = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000000LL));
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::Range(0.001, 1e9));
    cli.add_option("--level", o.level, "Go straight to a level after start-up: classic:L:V, survival:L or tutorial")
        ->check([](const std::string& v) {
            static const std::regex re(R"(^(classic:\d{1,3}:\d{1,3}|survival:\d{1,3}|tutorial)$)");
            return std::regex_match(v, re) ? std::string() : std::string("expected classic:L:V, survival:L or tutorial");
        });
    cli.add_flag("--bot", o.bot, "Let the autoplay bot drive the robot");
    cli.add_option("--seed", o.seed, "Random seed of the run");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and local stores");
    cli.add_option("--config-dir", o.configDir, "Folder for settings.json");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE");
    cli.add_option("--link", o.link, "A dynamic link received at start-up")->check([](const std::string& v) {
        return v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0 ? std::string() : std::string("expected an http(s) URL");
    });
    cli.add_option("--services", o.services,
                   "Make the local online services misbehave, e.g. \"gpgs=fail-signin,cloud=late,ads=fail\"");
    // The game-services server to use instead of the services kept on this machine.
    cli.add_option("--services-url", o.servicesUrl,
                   "Use the game-services server at URL (e.g. http://127.0.0.1:8780) for sign-in, cloud saves, "
                   "leaderboards, achievements and analytics")
        ->check([](const std::string& v) {
            std::string reason;
            return sdk::HttpClient::ValidBaseUrl(v, &reason) ? std::string() : "not a services address: " + reason;
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "voltrun: %s\nRun 'voltrun --help' for the options.\n", e.what());
        return 2;
    }
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    try {
        app::GameHost host(o);
        return host.Run();
    } catch (const std::exception& e) {
        engine::LogError(std::string("The game stopped: ") + e.what());
        return 1;
    }
}
