#pragma once

namespace sdk {

class LocalDatabase;

/// An immediate transaction that rolls back unless committed: several writes land together or not at all.
class SqlTransaction {
  public:
    /// Begins the transaction; ok() tells whether it began.
    explicit SqlTransaction(LocalDatabase& db);
    /// Rolls back when Commit was not called or failed.
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    /// True when the transaction began.
    bool ok() const { return begun_; }
    /// Commits; false (and rolled back) when it could not.
    bool Commit();

  private:
    LocalDatabase& db_;
    bool begun_ = false;
    bool finished_ = false;
};

} // namespace sdk
