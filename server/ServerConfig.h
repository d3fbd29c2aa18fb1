#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace server {

/// Everything the server is told at start-up, from its command line or environment. There is no built-in
/// database password: the URLs carry whatever the database asks for (or use a Unix socket and peer trust).
struct ServerConfig {
    /// libpq connection string or URL of the primary, which takes every write.
    std::string databaseUrl;
    /// Hot standbys of the primary for board pages and other players' entries; may be empty.
    std::vector<std::string> standbyUrls;
    /// Address to listen on.
    std::string listenHost = "127.0.0.1";
    /// Port to listen on; 0 picks a free one (printed at start-up). [0..65535]
    std::uint16_t listenPort = 8780;
    /// Lifetime of a session token. [seconds, >= 1]
    std::int64_t tokenTtlSeconds = 3600;
    /// Calls a player may make per second, on average. [> 0]
    double rateLimit = 20.0;
    /// Calls a player may make at once above the average. [>= 1]
    double rateBurst = 40.0;
    /// A standby whose copy lags the primary by more than this is not read from. [ms, >= 0]
    std::int64_t standbyMaxLagMs = 2000;
    /// Threads serving requests (each holds at most one database connection at a time). [>= 1]
    int threads = 8;
    /// Connections per database node. [>= 1]
    int dbPool = 8;
    /// Folder of the game's data tables (services.json names the boards and achievements).
    std::string dataDir;
    /// Apply the migrations and exit.
    bool migrateOnly = false;

    /// Largest request body accepted. [bytes]
    static constexpr std::size_t BODY_LIMIT = 4u << 20;
};

/// Reads the command line (and the VOLTRUN_* environment behind each option). Returns the exit code when the
/// program should stop at once (0 after --help, 2 after a bad option, with the message printed), else -1.
int ParseServerConfig(int argc, char** argv, ServerConfig& config);

} // namespace server
