/*
 * Turns the command line and environment into a ServerConfig. Defaults are put in place first,
 * CLI11 overwrites those that were given, and what it cannot settle itself follows the parse: the
 * pool size, the standby list, and the host and port. Wrong input ends with a message on stderr
 * and code 2, possibly with the configuration already partly changed.
 */
#include "server/ServerConfig.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <thread>

namespace server {

namespace {

// Splits at semicolons, trims spaces and tabs, and drops empty parts: "a; ;b " gives "a" and "b".
// The last part has no semicolon, so end becomes the text's size and start then passes it, ending
// the loop.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        const auto first = part.find_first_not_of(" \t");
        if (first != std::string::npos) parts.push_back(part.substr(first, part.find_last_not_of(" \t") - first + 1));
        start = end + 1;
    }
    return parts;
}

// An empty variable counts as unset; the fallback is a path fixed when the program is built.
std::string DefaultDataDir() {
    if (const char* v = std::getenv("VOLTRUN_DATA"); v && *v) return v;
    return VOLTRUN_DATA_SOURCE_DIR;
}

} // namespace

int ParseServerConfig(int argc, char** argv, ServerConfig& c) {
    CLI::App cli{"voltrun-server: Voltrun's game services (accounts, saved games, leaderboards, achievements and "
                 "analytics) over HTTP, kept in PostgreSQL. Every option can also come from the environment "
                 "variable named beside it."};
    std::string listen = c.listenHost + ":" + std::to_string(c.listenPort);
    std::vector<std::string> standbys;
    // Twice the hardware threads, kept within 2 to 16: 4 give 8, and 32 give 16.
    // hardware_concurrency may return 0 when it does not know, which gives 2.
    c.threads = static_cast<int>(std::max(2u, std::min(16u, 2 * std::thread::hardware_concurrency())));
    c.dbPool = c.threads;
    bool poolGiven = false;
    c.dataDir = DefaultDataDir();

    cli.add_option("--database-url", c.databaseUrl, "Primary database (libpq URL or key=value string)")
        ->envname("VOLTRUN_DATABASE_URL");
    cli.add_option("--standby-url", standbys,
                   "A hot standby for board reads; repeat for more (environment: separated by ';')")
        ->envname("VOLTRUN_STANDBY_URLS")
        ->delimiter(';');
    cli.add_option("--listen", listen, "Address to listen on, HOST:PORT (port 0 picks a free one)")
        ->envname("VOLTRUN_LISTEN")
        ->capture_default_str();
    cli.add_option("--token-ttl", c.tokenTtlSeconds, "Seconds a session token stays valid")
        ->envname("VOLTRUN_TOKEN_TTL")
        ->check(CLI::Range(1LL, 365LL * 24 * 3600))
        ->capture_default_str();
    cli.add_option("--rate-limit", c.rateLimit, "Calls per second a player may make on average")
        ->envname("VOLTRUN_RATE_LIMIT")
        ->check(CLI::Range(0.01, 1e6))
        ->capture_default_str();
    cli.add_option("--rate-burst", c.rateBurst, "Calls a player may make at once above the average")
        ->envname("VOLTRUN_RATE_BURST")
        ->check(CLI::Range(1.0, 1e6))
        ->capture_default_str();
    cli.add_option("--standby-max-lag-ms", c.standbyMaxLagMs, "A standby further behind than this is not read from")
        ->envname("VOLTRUN_STANDBY_MAX_LAG_MS")
        ->check(CLI::Range(0LL, 3600LL * 1000))
        ->capture_default_str();
    cli.add_option("--threads", c.threads, "Threads serving requests")
        ->envname("VOLTRUN_THREADS")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    // No default is captured for the help text, as it depends on --threads. The option is kept to
    // ask later whether it was given.
    auto* poolOpt = cli.add_option("--db-pool", c.dbPool, "Connections per database node (default: --threads)")
                        ->envname("VOLTRUN_DB_POOL")
                        ->check(CLI::Range(1, 1024));
    cli.add_option("--data-dir", c.dataDir, "Folder of the game's data tables (services.json)")
        ->envname("VOLTRUN_DATA")
        ->capture_default_str();
    cli.add_flag("--migrate", c.migrateOnly, "Apply the database migrations and exit (they also run at start-up)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Must be caught before ParseError, its base class, or asking for help would count as an
        // error.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "voltrun-server: %s\nRun 'voltrun-server --help' for the options.\n", e.what());
        return 2;
    }
    poolGiven = poolOpt->count() > 0 || std::getenv("VOLTRUN_DB_POOL");
    // Done again after parsing because --threads may have changed: --threads 32 alone also gives
    // 32 connections per node.
    if (!poolGiven) c.dbPool = c.threads;

    c.standbyUrls.clear();
    // CLI11 has already split at the delimiter; this pass trims blanks around each URL and drops
    // empty entries.
    for (const std::string& s : standbys)
        for (std::string& part : SplitList(s)) c.standbyUrls.push_back(std::move(part));

    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8780"
    // gives host "::1" and port 8780.
    const auto colon = listen.rfind(':');
    std::string host = colon == std::string::npos ? std::string() : listen.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string port = colon == std::string::npos ? std::string() : listen.substr(colon + 1);
    char* end = nullptr;
    // A missing port becomes -1, which the test below refuses before it would read the null end
    // pointer. The end check refuses trailing characters, as in "80x".
    const long portValue = port.empty() ? -1 : std::strtol(port.c_str(), &end, 10);
    if (host.empty() || portValue < 0 || portValue > 65535 || *end != '\0') {
        std::fprintf(stderr, "voltrun-server: --listen: expected HOST:PORT, got \"%s\"\n", listen.c_str());
        return 2;
    }
    c.listenHost = host;
    c.listenPort = static_cast<std::uint16_t>(portValue);
    // Applies to --migrate as well, which needs a database too.
    if (c.databaseUrl.empty()) {
        std::fprintf(stderr, "voltrun-server: no database: give --database-url or VOLTRUN_DATABASE_URL\n"
                             "Run 'voltrun-server --help' for the options.\n");
        return 2;
    }
    return -1;
}

} // namespace server
