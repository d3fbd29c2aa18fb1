/*
 * Runs one SQL statement through SQLite and folds its result codes into a single sticky state. The
 * constructor prepares the statement, the Bind calls fill its parameters, Step or Run executes it,
 * and the column getters read the row that Step stopped on. Failures of these calls go through
 * Fail, which clears ok_; from then on the methods leave SQLite alone and the getters return zero
 * or empty values.
 */
#include "sdk/SqlStatement.h"

#include <sqlite3.h>

#include "sdk/LocalDatabase.h"

namespace sdk {

// Without a database handle the failure is stored here directly and not through Fail, so
// db_.ReportError is not called. Only the pointer to the SQL is kept, which works because SqlText
// is built at compile time.
SqlStatement::SqlStatement(LocalDatabase& db, SqlText sql) : db_(db), sql_(sql.c_str()) {
    if (!db_.handle()) {
        ok_ = false;
        errorCode_ = SQLITE_MISUSE;
        return;
    }
    const int rc = sqlite3_prepare_v2(db_.handle(), sql_, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "prepare");
}

SqlStatement::~SqlStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// Keeps the first failure: a later call returns before it can overwrite errorCode_ or report
// again.
void SqlStatement::Fail(int code, const char* what) {
    if (!ok_) return;
    ok_ = false;
    errorCode_ = code;
    db_.ReportError(code, what, sql_);
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    if (!ok_) return *this;
    const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (!ok_) return *this;
    const int rc = sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value));
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    if (!ok_) return *this;
    const int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

SqlStatement& SqlStatement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    if (!ok_) return *this;
    // A zero-length blob keeps the column a BLOB rather than NULL.
    const int rc = bytes.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                                 : sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

bool SqlStatement::Step() {
    if (!ok_ || done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Set at the end of the rows as well as on an error, because another sqlite3_step after
    // SQLITE_DONE would start the statement afresh.
    done_ = true;
    if (rc != SQLITE_DONE) Fail(rc, "step");
    return false;
}

bool SqlStatement::Run() {
    while (Step()) {
    }
    return ok_;
}

std::int64_t SqlStatement::Int64(int column) const {
    return ok_ ? static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)) : 0;
}

double SqlStatement::Double(int column) const { return ok_ ? sqlite3_column_double(stmt_, column) : 0.0; }

std::string SqlStatement::Text(int column) const {
    if (!ok_) return {};
    // The text is fetched before its size, since this call may convert the value and the byte
    // count must be that of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::size_t SqlStatement::Bytes(int column) const {
    return ok_ ? static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)) : 0;
}

std::vector<std::uint8_t> SqlStatement::Blob(int column) const {
    if (!ok_) return {};
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    // SQLite gives a null pointer for a zero-length BLOB as well as for NULL, so both come back
    // empty; IsNull tells them apart.
    if (!p || n == 0) return {};
    return std::vector<std::uint8_t>(p, p + n);
}

bool SqlStatement::IsNull(int column) const { return !ok_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

} // namespace sdk
