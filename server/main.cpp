// voltrun-server: the game services over HTTP, kept in PostgreSQL. Start-up: read the settings, apply the
// migrations, then serve until told to stop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <pqxx/pqxx>

#include "server/Api.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/HttpServer.h"
#include "server/Migrations.h"
#include "server/Secrets.h"
#include "server/ServerConfig.h"

int main(int argc, char** argv) {
    server::ServerConfig config;
    if (const int code = server::ParseServerConfig(argc, argv, config); code >= 0) return code;
    // A node that does not answer must not hold a request for long.
    setenv("PGCONNECT_TIMEOUT", "3", 0);
    try {
        if (!server::Secrets::Init()) throw std::runtime_error("libsodium cannot be initialised");
        {
            pqxx::connection c(config.databaseUrl);
            for (const std::string& name : server::Migrations::Apply(c))
                std::fprintf(stderr, "voltrun-server: applied migration %s\n", name.c_str());
        }
        if (config.migrateOnly) {
            std::fprintf(stdout, "voltrun-server: the database is up to date\n");
            return 0;
        }
        server::Catalogue catalogue = server::Catalogue::FromDataDir(config.dataDir);
        server::Database database(config);
        database.StartMonitor();
        server::Api api(config, database, std::move(catalogue));
        server::HttpServer http(config, api);
        std::fprintf(stdout, "voltrun-server: listening on %s:%u\n", config.listenHost.c_str(),
                     static_cast<unsigned>(http.Port()));
        std::fflush(stdout);
        http.Run();
        std::fprintf(stderr, "voltrun-server: stopped\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voltrun-server: %s\n", e.what());
        return 1;
    }
}
