#pragma once
#include <span>

#include <pqxx/connection>

namespace server {

/// One prepared statement: the name handlers execute it by and its SQL. Values always travel as parameters.
struct Statement {
    const char* name;
    const char* sql;
};

/// Every statement the server runs after start-up. Each pooled connection prepares all of them once.
class Statements {
  public:
    /// The whole table.
    static std::span<const Statement> All();
    /// Prepares every statement on connection.
    static void PrepareAll(pqxx::connection& connection);
};

} // namespace server
