#include "sdk/NetworkAnalytics.h"

#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "sdk/AnalyticsRules.h"
#include "sdk/LogText.h"
#include "sdk/ServerConnection.h"
#include "sdk/ServerJson.h"

namespace sdk {
namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

NetworkAnalytics::NetworkAnalytics(engine::Engine& world, ServerConnection& connection,
                                   std::filesystem::path queueFolder)
    : connection_(connection), queueFolder_(std::move(queueFolder)), scheduler_(world) {}

NetworkAnalytics::~NetworkAnalytics() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

void NetworkAnalytics::CheckAndFixDependenciesAsync(DependencyCallback continuation) {
    // Events wait in the data folder until the server takes them, so the data folder is what analytics needs;
    // a server that is away is not a missing dependency.
    workers_.emplace_back([this, folder = queueFolder_, continuation = std::move(continuation)]() mutable {
        std::error_code ec;
        const DependencyStatus status =
            std::filesystem::is_directory(folder, ec) ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
        scheduler_.Post([continuation = std::move(continuation), status] {
            if (continuation) continuation(status);
        });
    });
}

void NetworkAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParameter>()); }

void NetworkAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!AnalyticsRules::ValidName(name)) {
        engine::LogWarning("Analytics event dropped, invalid name: " + LogText(name, 64));
        return;
    }
    std::vector<AnalyticsParameter> kept;
    kept.reserve(parameters.size());
    for (const AnalyticsParameter& p : parameters) {
        if (!AnalyticsRules::ValidName(p.name())) {
            engine::LogWarning("Analytics parameter left out of " + std::string(name) +
                               ", invalid name: " + LogText(p.name(), 64));
            continue;
        }
        if (kept.size() == MAX_PARAMETERS) {
            engine::LogWarning("Analytics event " + std::string(name) +
                               " has more than 25 parameters; the rest are left out");
            break;
        }
        if (const double* d = std::get_if<double>(&p.value()); d && !std::isfinite(*d)) {
            engine::LogWarning("Analytics parameter left out of " + std::string(name) + ", not a finite number: " +
                               p.name());
            continue;
        }
        if (const std::string* s = std::get_if<std::string>(&p.value()))
            kept.emplace_back(p.name(), AnalyticsRules::CutUtf8(*s, MAX_STRING_VALUE));
        else
            kept.push_back(p);
    }
    connection_.QueueEvent(ServerJson::Event(name, kept, NowMs()));
    ++eventsQueued_;
}

int NetworkAnalytics::AddDynamicLinkListener(LinkListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    std::vector<std::string> pending;
    pending.swap(pendingLinks_);
    for (std::string& url : pending) Deliver(id, std::move(url));
    return id;
}

void NetworkAnalytics::RemoveDynamicLinkListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void NetworkAnalytics::Deliver(int listenerId, std::string url) {
    // Looked up when the notification runs, so a listener removed meanwhile is not called.
    scheduler_.Post([this, listenerId, url = std::move(url)] {
        for (const Listener& l : listeners_)
            if (l.id == listenerId && l.fn) {
                LinkListener fn = l.fn;
                fn(url);
                return;
            }
    });
}

void NetworkAnalytics::ReceiveLink(std::string_view url) {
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
