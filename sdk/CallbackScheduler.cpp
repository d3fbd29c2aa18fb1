/*
 * Queues callbacks for the main thread, either directly or through a list of timers that Pump
 * empties into the same queue as they fall due.
 */
#include "sdk/CallbackScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace sdk {

CallbackScheduler::CallbackScheduler(engine::Engine& world) : world_(world), alive_(std::make_shared<int>(0)) {
    timers_.reserve(16);
}

CallbackScheduler::~CallbackScheduler() = default;

void CallbackScheduler::Post(std::function<void()> fn) {
    if (!fn) return;
    std::weak_ptr<int> alive = alive_;
    world_.mainThreadTasks().Post([alive = std::move(alive), fn = std::move(fn)] {
        // Checked when the task runs, not when it is posted, as the scheduler may be destroyed in
        // between.
        if (alive.expired()) return;
        engine::Guarded(fn);
    });
}

void CallbackScheduler::PostAfter(float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    // Negative, NaN and infinite delays become 0, yet such a call still waits for the next Pump.
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
    timers_.push_back(Timer{world_.realtimeSinceStartup() + delay, nextOrder_++, std::move(fn)});
}

void CallbackScheduler::Pump(double nowSeconds) {
    if (timers_.empty()) return;
    // Few timers wait at a time; find the earliest due one repeatedly rather than keeping a heap.
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // The tolerance absorbs rounding: a timer due at 2.0 is released at 1.9999999995.
            if (it->due > nowSeconds + 1e-9) continue;
            if (best == timers_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == timers_.end()) return;
        // Moved out first because erase invalidates best.
        std::function<void()> fn = std::move(best->fn);
        timers_.erase(best);
        Post(std::move(fn));
    }
}

} // namespace sdk
