#pragma once
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testkit {

/// A throwaway PostgreSQL cluster in a fresh temporary folder, reached only through a Unix socket in that folder
/// (so clusters of parallel test runs never meet). PostgreSQL refuses to run as root: as root, every program of
/// the cluster runs as the user "nobody" and the folder is handed to it.
///
/// A small watchdog process stops the cluster and removes the folder when this object goes, and also when the
/// test process dies any other way (a crash, a time-out kill), so nothing is left running.
class PgCluster {
  public:
    /// Options of a new cluster.
    struct Options {
        /// Keep fsync on (benchmarks measure with it; tests run faster without).
        bool durable = false;
    };

    /// Makes (initdb), starts and fills (database "voltrun") a new cluster. Throws std::runtime_error on failure.
    static std::unique_ptr<PgCluster> Start(const Options& options);
    /// A hot standby of this cluster, made with pg_basebackup -R and started.
    std::unique_ptr<PgCluster> StartStandby() const;

    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    /// libpq connection string of the database "voltrun".
    std::string Url() const;
    /// Stops the cluster now (fast shutdown); it can be started again with Restart.
    void Stop();
    /// Starts a stopped cluster again.
    void Restart();
    /// True while it runs.
    bool Running() const { return running_; }
    /// Folder of the cluster.
    const std::string& Folder() const { return folder_; }

  private:
    PgCluster(std::string folder, bool durable);
    void StartServer();
    void StartWatchdog();

    std::string folder_;
    bool durable_;
    bool running_ = false;
    int watchdogPipe_ = -1;
    pid_t watchdog_ = -1;
};

/// Runs a program (argv[0] a full path) to its end and returns its exit status; as root, as the user "nobody"
/// when asNobody is set. Output goes to logFile (appended) when given.
int RunProgram(const std::vector<std::string>& argv, bool asNobody, const std::string& logFile = {});

} // namespace testkit
