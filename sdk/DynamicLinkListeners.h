#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/CallbackScheduler.h"

namespace sdk {

/// The dynamic-link listeners of an analytics backend: links received from outside are checked and handed to
/// every listener on the main thread; a link that arrives before any listener waits for the first one.
class DynamicLinkListeners {
  public:
    using LinkListener = std::function<void(const std::string& url)>;

    /// Longest link accepted. [bytes]
    static constexpr std::size_t MAX_LINK_BYTES = 2048;

    /// Notifies through scheduler, which must outlive this object.
    explicit DynamicLinkListeners(CallbackScheduler& scheduler) : scheduler_(scheduler) {}

    /// Adds a listener and gives it the links that were waiting; returns its id.
    int Add(LinkListener listener);
    /// Removes a listener; notifications already posted to it are not delivered.
    void Remove(int id);
    /// A link arriving from outside. Anything that is not a plain URL (control characters, spaces, longer than
    /// MAX_LINK_BYTES) is refused with a warning.
    void Receive(std::string_view url);

  private:
    struct Listener {
        int id;
        LinkListener fn;
    };
    void Deliver(int listenerId, std::string url);

    CallbackScheduler& scheduler_;
    std::vector<Listener> listeners_;
    std::vector<std::string> pendingLinks_;
    int nextListenerId_ = 1;
};

} // namespace sdk
