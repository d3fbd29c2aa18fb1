#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace voltrun {

/// A headless world stepped at a fixed frame time, with a captured log and temporary data and config folders
/// that are removed afterwards. Statics are reset when it starts and ends.
class TestWorld {
public:
    explicit TestWorld(engine::EngineConfig config = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& world() { return *world_; }
    engine::Engine* operator->() { return world_.get(); }
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& configDir() const { return configDir_; }

    /// Runs frames of the fixed frame time (1/60 s unless configured).
    void Step(int frames = 1) { world_->RunFrames(frames); }
    /// Runs fixed frames until seconds of game time have passed.
    void Simulate(float seconds) { world_->RunSeconds(seconds); }
    /// Runs fixed frames until done() holds, for at most maxSeconds of game time; true when it held.
    template <class Pred> bool StepUntil(Pred done, float maxSeconds) {
        const double end = world_->time() + maxSeconds;
        while (!done()) {
            if (world_->time() > end) return false;
            Step();
        }
        return true;
    }
    /// Runs frames a little apart until done() holds, for at most seconds of wall-clock time; true when it held.
    /// For answers that take real time (a worker thread, a server), however fast the frames run.
    template <class Pred> bool StepUntilReal(Pred done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Runs frames until done() holds: up to frames of them at full speed, then, for an answer that takes real time
    /// (the start-up's analytics check answers from a worker thread, which headless frames may outrun), a little
    /// apart for at most seconds of wall-clock time; true when it held.
    template <class Pred> bool StepUntilSoon(Pred done, int frames, double seconds = 30.0) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return StepUntilReal(done, seconds);
    }
    /// Destroys the world and makes a new one on the same folders (a second run of the game).
    void Restart();

private:
    engine::EngineConfig config_;
    std::filesystem::path root_;
    std::filesystem::path dataDir_;
    std::filesystem::path configDir_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> world_;
};

/// GoogleTest fixture owning a TestWorld as `tw`.
class WorldTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }
};

} // namespace voltrun
