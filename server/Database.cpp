/*
 * Spreads reads that may be slightly old over the standbys and falls back to the primary. A
 * monitor thread writes a heartbeat to the primary, reads it back from each standby and sets that
 * standby's healthy flag by its age. ReadMayLag consults these atomic flags and clears one itself
 * when a connection breaks, so readers and monitor share them without a lock.
 */
#include "server/Database.h"

#include <chrono>
#include <cstdio>
#include <pqxx/pqxx>

#include "server/Statements.h"

namespace server {

Database::Database(const ServerConfig& config)
    : maxLagMs_(config.standbyMaxLagMs), primaryUrl_(config.databaseUrl), primary_(config.databaseUrl, config.dbPool) {
    for (const std::string& url : config.standbyUrls) {
        auto s = std::make_unique<Standby>();
        s->url = url;
        s->pool = std::make_unique<DbPool>(url, config.dbPool);
        standbys_.push_back(std::move(s));
    }
}

Database::~Database() {
    {
        // The flag is set under the mutex so that the wake-up cannot slip in between the monitor's
        // check of it and its wait, which would delay the join by a whole interval.
        std::lock_guard lock(monitorMutex_);
        stopping_ = true;
    }
    monitorWake_.notify_all();
    if (monitor_.joinable()) monitor_.join();
}

std::int64_t Database::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// read can run more than once, on a standby that fails midway and then elsewhere, so it must reset
// whatever it fills, as GetBoard does with its entries.
Database::Node Database::ReadMayLag(const std::function<void(pqxx::connection&)>& read) {
    const std::size_t count = standbys_.size();
    // Each call starts one standby further on: with 3 standbys and the counter at 7, the order is
    // 1, 2, 0.
    const std::size_t first = count ? next_.fetch_add(1, std::memory_order_relaxed) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Standby& s = *standbys_[(first + i) % count];
        if (!s.healthy.load(std::memory_order_acquire)) continue;
        try {
            DbPool::Lease lease = s.pool->Acquire();
            try {
                read(*lease);
                return Node::Standby;
            } catch (const pqxx::broken_connection&) {
                // The lease has to be marked while it is still held; the rethrow then lets the
                // outer handler take the standby out of use.
                lease.Broken();
                throw;
            }
        } catch (const pqxx::broken_connection&) {
            // Gone: the monitor brings it back once it answers and has caught up.
            s.healthy.store(false, std::memory_order_release);
        } catch (const pqxx::sql_error&) {
            // A standby may cancel a read that conflicts with the changes it replays, or be shutting down; the
            // primary answers instead.
        }
    }
    // There is nothing left to fall back on here, so a failure on the primary reaches the caller.
    DbPool::Lease lease = primary_.Acquire();
    try {
        read(*lease);
    } catch (const pqxx::broken_connection&) {
        lease.Broken();
        throw;
    }
    return Node::Primary;
}

int Database::HealthyStandbys() const {
    int n = 0;
    for (const auto& s : standbys_) n += s->healthy.load(std::memory_order_acquire) ? 1 : 0;
    return n;
}

bool Database::OnMonitorConnection(const std::string& url, std::unique_ptr<pqxx::connection>& connection,
                                   const std::function<void(pqxx::connection&)>& query) {
    try {
        if (connection && !connection->is_open()) connection.reset();
        if (!connection) {
            auto fresh = std::make_unique<pqxx::connection>(url);
            Statements::PrepareAll(*fresh);
            // The connection is kept only once its statements are prepared, so a failure in
            // between cannot leave one that lacks them.
            connection = std::move(fresh);
        }
        query(*connection);
        return true;
    } catch (const std::exception&) {
        connection.reset();
        return false;
    }
}

void Database::CheckNodes() {
    const std::int64_t now = NowMs();
    // Expired sessions are of no use to anyone: every server sweeps them now and then (a no-op when another did).
    const bool sweep = now - lastSweepMs_ >= SWEEP_INTERVAL_MS;
    // The time is noted before the sweep runs, so a sweep that fails is tried again only after the
    // next full interval.
    if (sweep) lastSweepMs_ = now;
    // The result is ignored on purpose of control flow: the standbys are checked even when the
    // primary does not answer.
    OnMonitorConnection(primaryUrl_, primaryMonitor_, [now, sweep](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("heartbeat_beat", now);
        if (sweep) tx.exec_prepared("session_sweep", now);
    });
    for (auto& s : standbys_) {
        bool fresh = false;
        const bool answered = OnMonitorConnection(s->url, s->monitor, [&](pqxx::connection& c) {
            pqxx::nontransaction tx(c);
            const pqxx::result r = tx.exec_prepared("heartbeat_read");
            // The age compares the replicated heartbeat with the clock now: written at 10,000 and
            // read at 10,800 it is 800 ms, which passes a limit of 1000.
            fresh = !r.empty() && r[0][1].as<bool>() && NowMs() - r[0][0].as<std::int64_t>() <= maxLagMs_;
        });
        fresh = fresh && answered;
        if (fresh != s->healthy.load())
            std::fprintf(stderr, "voltrun-server: standby %zu %s\n", static_cast<std::size_t>(&s - standbys_.data()),
                         fresh ? "in use for board reads" : "left out (away or behind)");
        s->healthy.store(fresh, std::memory_order_release);
    }
}

void Database::StartMonitor(std::chrono::milliseconds interval) {
    // The first check runs on the caller's thread, so the standby flags are already set when this
    // returns.
    CheckNodes();
    monitor_ = std::thread([this, interval] {
        std::unique_lock lock(monitorMutex_);
        while (!monitorWake_.wait_for(lock, interval, [this] { return stopping_; })) {
            // The mutex is released during the check, so the destructor can set stopping_ without
            // waiting for slow queries; its join still waits for the check to end.
            lock.unlock();
            CheckNodes();
            lock.lock();
        }
    });
}

} // namespace server
