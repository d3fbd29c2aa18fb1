#pragma once
#include <filesystem>
#include <string>

struct sqlite3;

namespace sdk {

/// The local service store: one SQLite file in the data folder holding the local backends' profile, saved
/// games, leaderboard scores, achievements and social account.
///
/// The file is opened on first use. A file that is not a readable store of ours (not SQLite, damaged pages,
/// a newer layout) is never written over: it is renamed to "<name>.corrupt-<UTC time>" with one logged error
/// and a new, empty store takes its place. A store already laid out is opened without writing, so that on a
/// full or read-only disk it can still be read (its writes then fail one by one). Main thread only.
class LocalDatabase {
  public:
    /// Layout version written to the file (PRAGMA user_version).
    static constexpr int SCHEMA_VERSION = 1;

    /// A store kept in file (not opened yet).
    explicit LocalDatabase(std::filesystem::path file);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    /// Opens the file (once; later calls return at once); false when no usable store could be had.
    bool Open();
    /// True when open.
    bool isOpen() const { return db_ != nullptr; }
    /// The SQLite connection, or null when not open.
    sqlite3* handle() const { return db_; }
    /// The store's file.
    const std::filesystem::path& file() const { return file_; }
    /// Where the last unreadable file was kept (empty when none was found).
    const std::filesystem::path& keptAside() const { return keptAside_; }

    /// Logs a failed statement (used by SqlStatement); quiet while the file is being checked.
    void ReportError(int code, const char* what, const char* sql);

  private:
    enum class Check { Usable, Unreadable, CannotOpen };
    Check OpenAndCheck(std::string& reason);
    bool SchemaInPlace();
    bool CreateSchema();
    void Close();
    std::filesystem::path KeepAside();

    std::filesystem::path file_;
    std::filesystem::path keptAside_;
    sqlite3* db_ = nullptr;
    bool triedOpen_ = false;
    bool quiet_ = false;
    std::string lastError_;
};

} // namespace sdk
