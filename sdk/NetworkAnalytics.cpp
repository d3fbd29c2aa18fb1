/*
 * Checks analytics events and their parameters against the shared naming rules, turns what passes
 * into one JSON text stamped with the current time, and hands it to the server connection's queue.
 * The dependency check runs on a thread of its own and answers through the scheduler. Links and
 * their listeners go straight to the shared link helper. Storing and sending the queued events is
 * left to the connection; only a count is kept here.
 */
#include "sdk/NetworkAnalytics.h"

#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "sdk/AnalyticsRules.h"
#include "sdk/LogText.h"
#include "sdk/ServerConnection.h"
#include "sdk/ServerJson.h"
#include "sdk/WallClock.h"

namespace sdk {
namespace {

using wall_clock::NowMs;

} // namespace

NetworkAnalytics::NetworkAnalytics(engine::Engine& world, ServerConnection& connection,
                                   std::filesystem::path queueFolder)
    : connection_(connection), queueFolder_(std::move(queueFolder)), scheduler_(world) {}

// The worker threads use scheduler_ through this, and destroying a std::thread that is still
// joinable ends the program, so every thread is joined before the members go.
NetworkAnalytics::~NetworkAnalytics() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

void NetworkAnalytics::CheckAndFixDependenciesAsync(DependencyCallback continuation) {
    // Events wait in the data folder until the server takes them, so the data folder is what analytics needs;
    // a server that is away is not a missing dependency.
    workers_.emplace_back([this, folder = queueFolder_, continuation = std::move(continuation)]() mutable {
        // The error_code form makes a folder that cannot be examined read as "not there"; an
        // exception leaving the thread function would end the program.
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
        // Only kept parameters count towards the limit, so 26 given with one badly named still
        // leave 25 to send.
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

int NetworkAnalytics::AddDynamicLinkListener(LinkListener listener) { return links_.Add(std::move(listener)); }

void NetworkAnalytics::RemoveDynamicLinkListener(int id) { links_.Remove(id); }

void NetworkAnalytics::ReceiveLink(std::string_view url) { links_.Receive(url); }

} // namespace sdk
