#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// Delivers a backend's answers to the game on the main thread, at once (next task run) or after a delay.
///
/// Everything goes through the world's main-thread task queue, so a callback never runs inside the call that
/// asked for it. Delays are in seconds of real (unscaled) time, as a service answers regardless of the game's
/// time scale, and are released by Pump, which the frame loop calls each frame. When the scheduler is
/// destroyed, answers it has posted but that have not run yet are dropped, so a backend that goes away is
/// never called back.
class CallbackScheduler {
  public:
    /// Posts to world's main-thread task queue; world must outlive the scheduler.
    explicit CallbackScheduler(engine::Engine& world);
    ~CallbackScheduler();
    CallbackScheduler(const CallbackScheduler&) = delete;
    CallbackScheduler& operator=(const CallbackScheduler&) = delete;

    /// Runs fn on the main thread at the next task run. Safe from any thread.
    void Post(std::function<void()> fn);
    /// Runs fn on the main thread once delaySeconds of real time have passed (main thread only). [>= 0]
    void PostAfter(float delaySeconds, std::function<void()> fn);
    /// Releases the delayed calls that are due at nowSeconds (real time since start-up), in due order; calls due
    /// at the same moment keep the order they were posted in. Allocates nothing when none is due.
    void Pump(double nowSeconds);
    /// Number of delayed calls still waiting.
    int waiting() const { return static_cast<int>(timers_.size()); }

  private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    engine::Engine& world_;
    // Posted calls hold a weak reference: once this is gone they do nothing.
    std::shared_ptr<int> alive_;
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace sdk
