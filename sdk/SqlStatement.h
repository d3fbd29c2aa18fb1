#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/SqlText.h"

struct sqlite3_stmt;

namespace sdk {

class LocalDatabase;

/// One prepared statement of a LocalDatabase, with its parameters bound by position (1-based) and its result
/// columns read by index (0-based).
///
/// A statement that failed to prepare, bind or step remembers it: ok() turns false, the error is logged once,
/// and further steps do nothing, so a sequence of calls can be checked once at its end.
class SqlStatement {
  public:
    /// Prepares sql on db; db must be open.
    SqlStatement(LocalDatabase& db, SqlText sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// Binds text (copied).
    SqlStatement& Bind(int index, std::string_view text);
    /// Binds a 64-bit integer.
    SqlStatement& Bind(int index, std::int64_t value);
    /// Binds a double.
    SqlStatement& Bind(int index, double value);
    /// Binds bytes (copied) as a BLOB; empty bytes are an empty BLOB, not NULL.
    SqlStatement& BindBlob(int index, std::span<const std::uint8_t> bytes);

    /// Advances to the next row; false when there is none or on an error.
    bool Step();
    /// Runs the statement to its end; true when it succeeded.
    bool Run();
    /// True while nothing has failed.
    bool ok() const { return ok_; }
    /// SQLite's result code of the last failure (0 when none).
    int errorCode() const { return errorCode_; }

    /// Integer column of the current row.
    std::int64_t Int64(int column) const;
    /// Double column of the current row.
    double Double(int column) const;
    /// Text column of the current row (empty for NULL).
    std::string Text(int column) const;
    /// Size in bytes of a BLOB or text column of the current row.
    std::size_t Bytes(int column) const;
    /// BLOB column of the current row.
    std::vector<std::uint8_t> Blob(int column) const;
    /// True when the column of the current row is NULL.
    bool IsNull(int column) const;

  private:
    void Fail(int code, const char* what);

    LocalDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
    const char* sql_;
    bool ok_ = true;
    bool done_ = false;
    int errorCode_ = 0;
};

} // namespace sdk
