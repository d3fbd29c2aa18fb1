/*
 * Goes through the compiled-in migrations in order and runs those the database lacks, each in one
 * transaction with the row that records it. Lock and version check are repeated for each
 * migration, since another server may have moved on in between.
 */
#include "server/Migrations.h"

#include <pqxx/pqxx>
#include <stdexcept>

namespace server {

namespace {
// Any fixed number shared by every server: it names the lock that serialises schema changes.
constexpr long long MIGRATION_LOCK = 0x766f6c7472756e;
} // namespace

std::vector<std::string> Migrations::Apply(pqxx::connection& connection) {
    std::vector<std::string> applied;
    const std::vector<Migration>& files = Files();
    const int newest = files.empty() ? 0 : files.back().number;
    for (const Migration& m : files) {
        pqxx::work tx(connection);
        // Held until the transaction ends, and taken before the checks, so they see what the
        // previous holder committed.
        tx.exec_params("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
        tx.exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
                " number integer PRIMARY KEY, name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
        const pqxx::row top = tx.exec1("SELECT COALESCE(max(number), 0) FROM schema_migrations");
        if (top[0].as<int>() > newest)
            throw std::runtime_error("the database's schema (migration " + top[0].as<std::string>() +
                                     ") is newer than this server knows (" + std::to_string(newest) + ")");
        // Leaving the loop body without a commit rolls back, which also frees the lock.
        if (!tx.exec_params("SELECT 1 FROM schema_migrations WHERE number = $1", m.number).empty()) continue;
        tx.exec(m.sql);
        tx.exec_params("INSERT INTO schema_migrations (number, name) VALUES ($1, $2)", m.number, std::string(m.name));
        tx.commit();
        applied.emplace_back(m.name);
    }
    return applied;
}

} // namespace server
