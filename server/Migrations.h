#pragma once
#include <string>
#include <vector>

#include <pqxx/connection>

namespace server {

/// One numbered schema change, from server/migrations/NNNN_name.sql.
struct Migration {
    int number;
    const char* name;
    const char* sql;
};

/// The schema's numbered migrations, compiled into the program, and their application to a database.
class Migrations {
  public:
    /// Every migration file in number order.
    static const std::vector<Migration>& Files();
    /// Applies the migrations the database lacks, each in its own transaction under an advisory lock, so several
    /// servers starting at once apply each exactly once. Returns the names applied now. Throws
    /// std::runtime_error when the database holds a migration newer than this program knows.
    static std::vector<std::string> Apply(pqxx::connection& connection);
};

} // namespace server
