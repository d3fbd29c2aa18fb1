#include "content/sound/ClipPreparer.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace content {

ClipPreparer::~ClipPreparer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClipPreparer::Add(const engine::AudioClip& clip) {
    if (clip.prepared()) return;
    std::lock_guard lock(mutex_);
    if (stopping_ ||
        std::find(queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end(), &clip) != queue_.end())
        return;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Work(); });
        } catch (const std::system_error& e) {
            // Without a thread of its own the clip is made where it is first needed, as any deferred clip is.
            engine::LogWarning(std::string("The sounds are made as they are needed: ") + e.what());
            stopping_ = true;
            return;
        }
    }
    clip.MakeElsewhere([this, &clip] { Hurry(clip); });
    queue_.push_back(&clip);
    wake_.notify_all();
}

void ClipPreparer::Hurry(const engine::AudioClip& clip) {
    std::lock_guard lock(mutex_);
    const auto first = queue_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto at = std::find(first, queue_.end(), &clip);
    // Shifts the ones before it back by one, in place.
    if (at != queue_.end()) std::rotate(first, at, at + 1);
}

void ClipPreparer::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return next_ == queue_.size() && !busy_; });
}

void ClipPreparer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || next_ < queue_.size(); });
        if (stopping_) break;
        const engine::AudioClip* clip = queue_[next_++];
        busy_ = true;
        lock.unlock();
        clip->Prepare();
        lock.lock();
        busy_ = false;
        if (next_ == queue_.size()) {
            // Keeps the room for later clips, forgets the made ones.
            queue_.clear();
            next_ = 0;
            idle_.notify_all();
        }
    }
    busy_ = false;
    idle_.notify_all();
}

} // namespace content
