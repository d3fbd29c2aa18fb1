#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work posted from any thread and run on the main thread at the start of the next frame (SDK callbacks).
class TaskQueue {
public:
    /// Queues fn; safe from any thread.
    void Post(std::function<void()> fn);
    /// Runs everything queued so far, in order; tasks posted meanwhile wait for the next call.
    void RunAll();
    /// Number of queued tasks.
    int pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

} // namespace engine
