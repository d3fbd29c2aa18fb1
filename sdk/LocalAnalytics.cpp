/*
 * Writes analytics events to a local file, one JSON object per line, and answers dependency checks
 * and incoming links. LogEvent checks names, builds the object in memory and only then has
 * OpenFile open or reuse the shared stream, so an event with a bad name never touches the file. A
 * dependency check runs on its own thread and hands its status back through the scheduler, while
 * links go straight to links_.
 */
#include "sdk/LocalAnalytics.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/AnalyticsRules.h"
#include "sdk/LogText.h"

namespace sdk {
namespace {

std::string UtcIsoNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // gmtime_r fills a tm on this stack frame, unlike gmtime, whose result is shared between
    // threads.
    gmtime_r(&t, &tm);
    char buf[40];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    // Writing starts at buf + n, over strftime's terminator. A clock reading that ends in 45 ms
    // gives ".045Z"; the padding to three digits keeps the stamps sortable as text.
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

} // namespace

LocalAnalytics::LocalAnalytics(engine::Engine& world, std::filesystem::path file)
    : file_(std::move(file)), scheduler_(world) {
    // The folder is copied into the probe because it runs on a worker thread. With the error_code
    // overload, a folder that cannot be examined counts as unavailable instead of throwing there.
    probe_ = [folder = file_.parent_path()] {
        std::error_code ec;
        return std::filesystem::is_directory(folder, ec) ? DependencyStatus::Available
                                                         : DependencyStatus::UnavailableOther;
    };
}

LocalAnalytics::~LocalAnalytics() {
    // A finished thread stays joinable until it is joined, and destroying a joinable std::thread
    // ends the process, so each check's thread is kept and joined here.
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

void LocalAnalytics::CheckAndFixDependenciesAsync(DependencyCallback continuation) {
    // The worker gets copies only: it never touches this object except to post through the scheduler, which
    // outlives it (the destructor joins first).
    workers_.emplace_back(
        [this, probe = probe_, forced = faults_.dependencies, continuation = std::move(continuation)]() mutable {
            DependencyStatus status = probe ? probe() : DependencyStatus::Available;
            // The probe runs even when a status is forced, so the check still takes its usual
            // time. The forced value was copied when the check was requested; a later SetFaults
            // affects later checks only.
            if (forced != DependencyStatus::Available) status = forced;
            scheduler_.Post([continuation = std::move(continuation), status] {
                if (continuation) continuation(status);
            });
        });
}

bool LocalAnalytics::OpenFile() {
    if (out_.is_open()) return true;
    std::error_code ec;
    // For a file that does not exist yet, file_size returns the largest uintmax_t, which passes
    // the size test; only !ec then prevents a pointless rename.
    if (std::filesystem::file_size(file_, ec) > ROTATE_BYTES && !ec) {
        const std::filesystem::path old = file_.string() + ".1";
        std::filesystem::rename(file_, old, ec);
    }
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_.is_open()) {
        // Each later event tries to open the file again, but the failure is logged only the first
        // time.
        if (!openFailed_) engine::LogError("Analytics events cannot be written to " + file_.string());
        openFailed_ = true;
        return false;
    }
    return true;
}

void LocalAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParameter>()); }

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!AnalyticsRules::ValidName(name)) {
        engine::LogWarning("Analytics event dropped, invalid name: " + LogText(name, 64));
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = UtcIsoNow();
    line["name"] = std::string(name);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::size_t kept = 0;
    for (const AnalyticsParameter& p : parameters) {
        // Names are checked before the count, so parameters left out for a bad name do not use up
        // the limit.
        if (!AnalyticsRules::ValidName(p.name())) {
            engine::LogWarning("Analytics parameter left out of " + std::string(name) +
                               ", invalid name: " + LogText(p.name(), 64));
            continue;
        }
        if (kept == MAX_PARAMETERS) {
            engine::LogWarning("Analytics event " + std::string(name) +
                               " has more than 25 parameters; the rest are left out");
            break;
        }
        ++kept;
        // Strings are cut to MAX_STRING_VALUE; other types keep their JSON type. A repeated name
        // overwrites the earlier value in place, yet still counts towards the limit.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    params[p.name()] = AnalyticsRules::CutUtf8(v, MAX_STRING_VALUE);
                else
                    params[p.name()] = v;
            },
            p.value());
    }
    line["params"] = std::move(params);
    if (!OpenFile()) return;
    // Invalid UTF-8 in a value is replaced rather than failing the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
    // The flush above brings a full disk to light here. Closing the stream makes the next event go
    // through OpenFile again, and the event is not counted.
    if (!out_) {
        engine::LogError("Analytics events cannot be written to " + file_.string());
        out_.close();
        return;
    }
    ++eventsWritten_;
}

int LocalAnalytics::AddDynamicLinkListener(LinkListener listener) { return links_.Add(std::move(listener)); }

void LocalAnalytics::RemoveDynamicLinkListener(int id) { links_.Remove(id); }

void LocalAnalytics::ReceiveLink(std::string_view url) { links_.Receive(url); }

} // namespace sdk
