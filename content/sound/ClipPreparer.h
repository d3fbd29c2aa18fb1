#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

/// Makes deferred clips' samples on a thread of its own, in the order they were added, except that a clip played
/// before its turn is made next.
///
/// Each clip added is marked as made elsewhere (engine::AudioClip::MakeElsewhere), so a voice started before it is
/// made waits for it instead of making it on the game's thread; that start hurries it here without allocating. The
/// clips must outlive the preparer. The thread starts with the first clip added and stops, between two clips, when
/// the preparer goes.
class ClipPreparer {
  public:
    ClipPreparer() = default;
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    /// Queues clip (nothing for a clip already made or already queued).
    void Add(const engine::AudioClip& clip);
    /// Moves clip to the front of the queue when it still waits there. Never allocates.
    void Hurry(const engine::AudioClip& clip);
    /// Waits until every clip queued so far is made.
    void Wait();

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // Clips still to make are queue_[next_..]; the ones before were made.
    std::vector<const engine::AudioClip*> queue_;
    std::size_t next_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace content
