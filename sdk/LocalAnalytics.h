#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/Analytics.h"
#include "sdk/CallbackScheduler.h"
#include "sdk/DynamicLinkListeners.h"
#include "sdk/ServiceFaults.h"

namespace engine {
class Engine;
}

namespace sdk {

/// Analytics kept on this machine: each event is appended as one JSON line to a file in the data folder,
/// {"time":"<UTC ISO 8601>","name":"<event>","params":{<name>:<value>, ... in the order given}}.
///
/// Names follow the analytics SDK's rules (a letter, then letters, digits or '_', at most 40; no "firebase_",
/// "google_" or "ga_" prefix): an event with a bad name is dropped and a parameter with a bad name is left out,
/// each with a warning. Links arrive through ReceiveLink (the program passes the one given at launch).
class LocalAnalytics final : public Analytics {
  public:
    /// Size past which the file is renamed to "<file>.1" (replacing an older one) before the next event. [bytes]
    static constexpr std::uintmax_t ROTATE_BYTES = 8u << 20;
    /// Longest link accepted. [bytes]
    static constexpr std::size_t MAX_LINK_BYTES = DynamicLinkListeners::MAX_LINK_BYTES;

    /// Answers through world's main-thread queue and appends to file; world must outlive it.
    LocalAnalytics(engine::Engine& world, std::filesystem::path file);
    /// Waits for a running dependency check (its continuation is then dropped).
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(DependencyCallback continuation) override;
    using Analytics::LogEvent;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    int AddDynamicLinkListener(LinkListener listener) override;
    void RemoveDynamicLinkListener(int id) override;

    // ---- local backend only ----
    /// How the dependency check answers from now on.
    void SetFaults(const ServiceFaults::Analytics& faults) { faults_ = faults; }
    /// The work the check does on its worker thread (by default: is the data folder there). A status other
    /// than Available set by the faults wins over the probe's answer.
    void SetDependencyProbe(std::function<DependencyStatus()> probe) { probe_ = std::move(probe); }
    /// A dynamic link arriving from outside. Anything that is not a plain URL (control characters, spaces,
    /// longer than MAX_LINK_BYTES) is refused with a warning.
    void ReceiveLink(std::string_view url);
    /// The events file.
    const std::filesystem::path& file() const { return file_; }
    /// Number of events written to the file in this run.
    int eventsWritten() const { return eventsWritten_; }
    /// Releases delayed answers; called each frame.
    CallbackScheduler& scheduler() { return scheduler_; }

  private:
    bool OpenFile();

    std::filesystem::path file_;
    CallbackScheduler scheduler_;
    ServiceFaults::Analytics faults_;
    std::function<DependencyStatus()> probe_;
    std::vector<std::thread> workers_;
    std::ofstream out_;
    bool openFailed_ = false;
    int eventsWritten_ = 0;
    DynamicLinkListeners links_{scheduler_};
};

} // namespace sdk
