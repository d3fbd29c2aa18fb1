#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testkit {

/// One voltrun-server process started for a test or benchmark, listening on a free loopback port. It is stopped
/// when this object goes, and the kernel stops it if the thread that started it ends first (so also when the test
/// process dies).
class ServerProcess {
  public:
    /// Starts build/bin/voltrun-server with --database-url url, --listen 127.0.0.1:0 and extra, and waits until it
    /// listens. Throws std::runtime_error when it does not within 30 s.
    ServerProcess(const std::string& url, const std::vector<std::string>& extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Its port on 127.0.0.1.
    std::uint16_t Port() const { return port_; }
    /// Stops it (SIGTERM, then SIGKILL after 10 s); returns its exit status.
    int Stop();

    /// Runs voltrun-server with args to its end; returns its exit code and fills output with stdout and stderr.
    static int RunToEnd(const std::vector<std::string>& args, std::string& output);

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace testkit
