#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// How the program was asked to run.
struct RunOptions {
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    bool bot = false;
    /// F5 rereads the game's data into the running game (see content::ReloadKey).
    bool reloadKey = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string level;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path configDir;
    std::filesystem::path screenshot;
    std::string link;
    std::string services;
    std::string servicesUrl;
};

/// Owns the world and its subsystems for one run of the game: headless, offscreen or in a window.
class GameHost {
public:
    explicit GameHost(RunOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Starts at the start-up scene and runs until the game quits or the frame/time limit; returns the exit code.
    int Run();
    /// The world (valid for the host's life).
    engine::Engine& world();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace app
