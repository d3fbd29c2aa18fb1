/*
 * Brackets a group of writes between BEGIN IMMEDIATE and COMMIT; begun_ and finished_ together
 * tell the destructor whether a transaction is still open.
 */
#include "sdk/SqlTransaction.h"

#include "sdk/LocalDatabase.h"
#include "sdk/SqlStatement.h"

namespace sdk {

SqlTransaction::SqlTransaction(LocalDatabase& db) : db_(db) {
    if (!db_.handle()) return;
    begun_ = SqlStatement(db_, "BEGIN IMMEDIATE").Run();
}

SqlTransaction::~SqlTransaction() {
    if (begun_ && !finished_) SqlStatement(db_, "ROLLBACK").Run();
}

bool SqlTransaction::Commit() {
    if (!begun_ || finished_) return false;
    if (SqlStatement(db_, "COMMIT").Run()) {
        finished_ = true;
        return true;
    }
    // A failed COMMIT can leave the transaction open, so it is ended here.
    SqlStatement(db_, "ROLLBACK").Run();
    finished_ = true;
    return false;
}

} // namespace sdk
