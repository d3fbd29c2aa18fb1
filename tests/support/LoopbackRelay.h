#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voltrun {

/// A fixed loopback address in front of a server whose port changes when it is started again: every connection
/// to Port() is passed through, byte for byte, to the current target on 127.0.0.1. While the target is down a
/// connection is closed at once, as a stopped server's address would refuse it.
class LoopbackRelay {
  public:
    explicit LoopbackRelay(std::uint16_t target);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    /// The relay's own port on 127.0.0.1.
    std::uint16_t Port() const { return port_; }
    /// Where new connections go from now on.
    void SetTarget(std::uint16_t target) { target_ = target; }
    /// Requests whose first bytes are prefix (e.g. "GET /v1/savedgames/") are swallowed from now on: never passed
    /// on, never answered, as a server that hangs would treat them. Empty: none.
    void Swallow(std::string prefix) {
        std::lock_guard lock(mutex_);
        swallow_ = std::move(prefix);
    }

    /// Requests whose first bytes are prefix are passed on only after seconds, as a slow server takes that long to
    /// answer them (the relay holds every connection meanwhile). Empty: none.
    void Delay(std::string prefix, double seconds) {
        std::lock_guard lock(mutex_);
        delayed_ = std::move(prefix);
        delaySeconds_ = seconds;
    }

  private:
    struct Pair {
        int client;
        int upstream;
    };
    void Loop();

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::atomic<std::uint16_t> target_;
    std::vector<Pair> pairs_;
    std::mutex mutex_;
    std::string swallow_;
    std::string delayed_;
    double delaySeconds_ = 0.0;
    std::thread thread_;
};

} // namespace voltrun
