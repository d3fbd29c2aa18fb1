#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/Analytics.h"
#include "sdk/CallbackScheduler.h"
#include "sdk/DynamicLinkListeners.h"

namespace engine {
class Engine;
}

namespace sdk {

class ServerConnection;

/// Analytics sent to a game-services server: each event is queued in the data folder at once and sent in
/// batches, so events made while the server cannot be reached are sent when it is back, also by a later run.
///
/// Names follow the same rules as the local analytics (see AnalyticsRules): an event with a bad name is
/// dropped and a parameter with a bad name, or a number that is not finite, is left out, each with a warning.
/// Links arrive through ReceiveLink, as for the local analytics.
class NetworkAnalytics final : public Analytics {
  public:
    /// Longest link accepted. [bytes]
    static constexpr std::size_t MAX_LINK_BYTES = DynamicLinkListeners::MAX_LINK_BYTES;

    /// Answers through world's main-thread queue and sends through connection; both must outlive it. The
    /// dependency check looks for queueFolder (where the queue is kept).
    NetworkAnalytics(engine::Engine& world, ServerConnection& connection, std::filesystem::path queueFolder);
    /// Waits for a running dependency check (its continuation is then dropped).
    ~NetworkAnalytics() override;

    void CheckAndFixDependenciesAsync(DependencyCallback continuation) override;
    using Analytics::LogEvent;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    int AddDynamicLinkListener(LinkListener listener) override;
    void RemoveDynamicLinkListener(int id) override;

    // ---- networked backend only ----
    /// A dynamic link arriving from outside; anything that is not a plain URL is refused with a warning.
    void ReceiveLink(std::string_view url);
    /// Events handed to the queue in this run.
    int eventsQueued() const { return eventsQueued_; }
    /// Releases delayed answers; called each frame.
    CallbackScheduler& scheduler() { return scheduler_; }

  private:
    ServerConnection& connection_;
    std::filesystem::path queueFolder_;
    CallbackScheduler scheduler_;
    std::vector<std::thread> workers_;
    int eventsQueued_ = 0;
    DynamicLinkListeners links_{scheduler_};
};

} // namespace sdk
