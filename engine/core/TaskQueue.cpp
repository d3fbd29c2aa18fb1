/*
 * Collects tasks under a mutex and runs them in batches on the thread that calls RunAll.
 */
#include "engine/core/TaskQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void TaskQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void TaskQueue::RunAll() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        // Swapping lets tasks run unlocked, so a task may call Post; its work lands in queue_ for
        // the next batch.
        running_.swap(queue_);
    }
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogError(e.what());
        }
    }
    running_.clear();
}

int TaskQueue::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

} // namespace engine
