/*
 * Checks incoming links and posts each one to the listeners through the scheduler. Links wait in
 * pendingLinks_ while nobody listens, and the next Add takes them all.
 */
#include "sdk/DynamicLinkListeners.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsRules.h"
#include "sdk/LogText.h"

namespace sdk {

int DynamicLinkListeners::Add(LinkListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    std::vector<std::string> pending;
    // The swap empties the queue, so with two links waiting the first listener gets both and a
    // second listener gets neither.
    pending.swap(pendingLinks_);
    for (std::string& url : pending) Deliver(id, std::move(url));
    return id;
}

void DynamicLinkListeners::Remove(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DynamicLinkListeners::Deliver(int listenerId, std::string url) {
    // Looked up when the notification runs, so a listener removed meanwhile is not called.
    scheduler_.Post([this, listenerId, url = std::move(url)] {
        for (const Listener& l : listeners_)
            if (l.id == listenerId && l.fn) {
                // Called through a copy, because the listener may call Remove or Add and so
                // destroy or move the stored function.
                LinkListener fn = l.fn;
                fn(url);
                return;
            }
    });
}

void DynamicLinkListeners::Receive(std::string_view url) {
    if (!AnalyticsRules::PlainUrl(url, MAX_LINK_BYTES)) {
        engine::LogWarning("Dynamic link refused, not a plain URL: " + LogText(url, 128));
        return;
    }
    if (listeners_.empty()) {
        pendingLinks_.emplace_back(url);
        return;
    }
    for (const Listener& l : listeners_) Deliver(l.id, std::string(url));
}

} // namespace sdk
