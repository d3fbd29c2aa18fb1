#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/DbPool.h"
#include "server/ServerConfig.h"

namespace server {

/// The primary and its optional hot standbys. Writes and a player's reads of their own rows go to the primary;
/// reads that may lag a little (board pages) go to a standby that is up and fresh, and to the primary otherwise.
///
/// A monitor thread writes a heartbeat on the primary and reads each standby's copy of it: a standby whose copy is
/// older than the lag bound, or that does not answer, is left out until it catches up. A read that fails on a
/// standby is run again on the primary at once, so a standby that goes away mid-read costs no error.
class Database {
  public:
    /// Which node served a read.
    enum class Node { Primary, Standby };

    explicit Database(const ServerConfig& config);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// The primary's pool.
    DbPool& Primary() { return primary_; }
    /// Runs read on a fresh standby when there is one, else (or when that fails) on the primary.
    Node ReadMayLag(const std::function<void(pqxx::connection&)>& read);
    /// Standbys currently fresh enough to read from.
    int HealthyStandbys() const;
    /// Starts the heartbeat and standby monitor (every interval); stops with the object.
    void StartMonitor(std::chrono::milliseconds interval = std::chrono::milliseconds(200));
    /// Checks every node once now (what the monitor does at each tick).
    void CheckNodes();

  private:
    struct Standby {
        std::string url;
        std::unique_ptr<DbPool> pool;
        std::atomic<bool> healthy{false};
        /// The monitor's own connection, so that a pool busy with reads never delays the check.
        std::unique_ptr<pqxx::connection> monitor;
    };

    /// Runs query on the monitor's connection to url, connecting first when needed; false when that fails.
    static bool OnMonitorConnection(const std::string& url, std::unique_ptr<pqxx::connection>& connection,
                                    const std::function<void(pqxx::connection&)>& query);

    static std::int64_t NowMs();

    std::int64_t maxLagMs_;
    std::string primaryUrl_;
    DbPool primary_;
    std::unique_ptr<pqxx::connection> primaryMonitor_;
    std::vector<std::unique_ptr<Standby>> standbys_;
    std::atomic<std::size_t> next_{0};

    static constexpr std::int64_t SWEEP_INTERVAL_MS = 60000;
    std::int64_t lastSweepMs_ = 0;

    std::thread monitor_;
    std::mutex monitorMutex_;
    std::condition_variable monitorWake_;
    bool stopping_ = false;
};

} // namespace server
