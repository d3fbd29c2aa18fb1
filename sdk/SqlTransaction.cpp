#include "sdk/SqlTransaction.h"

#include <sqlite3.h>

#include "sdk/LocalDatabase.h"
#include "sdk/SqlStatement.h"

namespace sdk {

SqlTransaction::SqlTransaction(LocalDatabase& db) : db_(db) {
    if (!db_.handle()) return;
    begun_ = SqlStatement(db_, "BEGIN IMMEDIATE").Run();
}

SqlTransaction::~SqlTransaction() {
    // A failed write (a full disk) may already have ended the transaction; rolling back again would only log.
    if (begun_ && !finished_ && db_.handle() && !sqlite3_get_autocommit(db_.handle())) SqlStatement(db_, "ROLLBACK").Run();
}

bool SqlTransaction::Commit() {
    if (!begun_ || finished_) return false;
    if (SqlStatement(db_, "COMMIT").Run()) {
        finished_ = true;
        return true;
    }
    if (db_.handle() && !sqlite3_get_autocommit(db_.handle())) SqlStatement(db_, "ROLLBACK").Run();
    finished_ = true;
    return false;
}

} // namespace sdk
