/*
 * Opens the SQLite file behind the local services, checks it, and lays out its tables when they
 * are not there. Open drives the sequence: OpenAndCheck gives a verdict, an unreadable file is
 * moved away by KeepAside and a second OpenAndCheck creates its replacement, then SchemaInPlace
 * decides whether CreateSchema has to write. The statements and transactions used here work on
 * this object's connection and report through ReportError, which keeps the last message in
 * lastError_ even while quiet_ holds back the log.
 */
#include "sdk/LocalDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "sdk/SqlStatement.h"
#include "sdk/SqlTransaction.h"

namespace sdk {
namespace {

// One table per kind of record; keys are the natural ids so that upserts keep one row each.
constexpr SqlText SCHEMA[] = {
    SqlText("CREATE TABLE IF NOT EXISTS players ("
            " player_id TEXT PRIMARY KEY, name TEXT NOT NULL, created_ms INTEGER NOT NULL)"),
    SqlText("CREATE TABLE IF NOT EXISTS profile ("
            " slot INTEGER PRIMARY KEY CHECK (slot = 1), player_id TEXT NOT NULL)"),
    SqlText("CREATE TABLE IF NOT EXISTS saved_games ("
            " player_id TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL, description TEXT NOT NULL,"
            " modified_ms INTEGER NOT NULL, played_ms INTEGER NOT NULL, PRIMARY KEY (player_id, name))"),
    SqlText("CREATE TABLE IF NOT EXISTS saved_game_conflicts ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL,"
            " description TEXT NOT NULL, modified_ms INTEGER NOT NULL, played_ms INTEGER NOT NULL)"),
    SqlText("CREATE TABLE IF NOT EXISTS leaderboard_scores ("
            " leaderboard_id TEXT NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
            " PRIMARY KEY (leaderboard_id, player_id))"),
    SqlText("CREATE TABLE IF NOT EXISTS achievements ("
            " player_id TEXT NOT NULL, achievement_id TEXT NOT NULL, state INTEGER NOT NULL, steps INTEGER NOT NULL,"
            " modified_ms INTEGER NOT NULL, unlocked_ms INTEGER NOT NULL, PRIMARY KEY (player_id, achievement_id))"),
    SqlText("CREATE TABLE IF NOT EXISTS social_account ("
            " slot INTEGER PRIMARY KEY CHECK (slot = 1), user_id TEXT NOT NULL, logged_in INTEGER NOT NULL,"
            " permissions TEXT NOT NULL, expires_ms INTEGER NOT NULL)"),
    SqlText("PRAGMA user_version = 1"),
};
static_assert(LocalDatabase::SCHEMA_VERSION == 1, "update the user_version pragma with the layout");

// The stamp has no colons, so it can be part of a file name. It is exact to the second only, which
// is why KeepAside also tries numbered names.
std::string UtcStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

LocalDatabase::LocalDatabase(std::filesystem::path file) : file_(std::move(file)) {}

LocalDatabase::~LocalDatabase() { Close(); }

void LocalDatabase::Close() {
    // sqlite3_close_v2 accepts a connection that still has statements and frees it once they are
    // finalized. OpenAndCheck relies on this when it closes while its check statement is in scope.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void LocalDatabase::ReportError(int code, const char* what, const char* sql) {
    // The text is stored before the quiet test because OpenAndCheck passes it on as the reason for
    // its verdict. Without a connection, only the generic text for the code is available.
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (quiet_) return;
    engine::LogError(std::string("Service store error (") + what + "): " + lastError_ + " [" + sql + "]");
}

LocalDatabase::Check LocalDatabase::OpenAndCheck(std::string& reason) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It holds the detailed
        // message, so that is read before Close releases it.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        // A store on a read-only disk is still the player's: open it for reading.
        std::error_code ec;
        // Only an existing regular file is worth a read-only attempt; for anything else the first
        // error stays in reason.
        if (!std::filesystem::is_regular_file(file_, ec)) return Check::CannotOpen;
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            Close();
            return Check::CannotOpen;
        }
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    quiet_ = true;
    // Clears quiet_ on every way out of this function, including the early returns below.
    struct Loud {
        bool& quiet;
        ~Loud() { quiet = false; }
    } loud{quiet_};

    // quick_check reads every page, so damage anywhere is found now rather than in the middle of a commit.
    {
        // SQLite does not read the file when opening it, so a file that is not a database first
        // shows up in this statement.
        SqlStatement check(*this, "PRAGMA quick_check");
        std::string first;
        if (check.Step()) first = check.Text(0);
        if (!check.ok()) {
            // The low byte is the primary result code: SQLITE_IOERR_READ is 266, and 266 & 0xff is
            // 10, SQLITE_IOERR. These four codes speak of access rather than content, so they give
            // CannotOpen and the file is not moved aside.
            const int code = check.errorCode() & 0xff;
            reason = lastError_;
            if (code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_PERM || code == SQLITE_READONLY) {
                Close();
                return Check::CannotOpen;
            }
            return Check::Unreadable;
        }
        // A sound file yields the single row "ok"; otherwise the first row describes the damage.
        if (first != "ok") {
            reason = "integrity check: " + first;
            return Check::Unreadable;
        }
    }
    SqlStatement version(*this, "PRAGMA user_version");
    // A newly created file reports 0 here and passes; SchemaInPlace then finds that it still has
    // to be laid out.
    const std::int64_t v = version.Step() ? version.Int64(0) : -1;
    if (!version.ok()) {
        reason = lastError_;
        return Check::Unreadable;
    }
    if (v > SCHEMA_VERSION) {
        reason = "written by a newer version (layout " + std::to_string(v) + ")";
        return Check::Unreadable;
    }
    return Check::Usable;
}

// Asks for both the version and the tables, since either alone could match a file that was not
// fully laid out. The table list and the 7 must change together with SCHEMA. Logging is off
// because a failed query here only means "not in place".
bool LocalDatabase::SchemaInPlace() {
    quiet_ = true;
    SqlStatement version(*this, "PRAGMA user_version");
    const std::int64_t v = version.Step() ? version.Int64(0) : -1;
    SqlStatement tables(*this, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('players',"
                               " 'profile', 'saved_games', 'saved_game_conflicts', 'leaderboard_scores',"
                               " 'achievements', 'social_account')");
    const std::int64_t n = tables.Step() ? tables.Int64(0) : -1;
    quiet_ = false;
    return version.ok() && tables.ok() && v == SCHEMA_VERSION && n == 7;
}

bool LocalDatabase::CreateSchema() {
    SqlTransaction tx(*this);
    if (!tx.ok()) return false;
    // All statements share one transaction and user_version comes last, so the version is stored
    // only together with every table. A failure returns before Commit.
    for (const SqlText& sql : SCHEMA)
        if (!SqlStatement(*this, sql).Run()) return false;
    return tx.Commit();
}

std::filesystem::path LocalDatabase::KeepAside() {
    const std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // Takes the first free name: base, then base-2, base-3 and so on, so a file kept earlier is
    // not replaced.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    // An empty path tells Open that the file is still in its old place and must not be built upon.
    if (ec) return {};
    // A journal left beside the damaged file belongs to it, not to the new store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // SQLite finds these files by the database's name plus the suffix, so they get the new
        // name plus the same suffix and stay paired with the kept file.
        const std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target.string() + suffix, ec);
    }
    return target;
}

bool LocalDatabase::Open() {
    if (db_) return true;
    // One failed attempt is final for this object: later calls return false without touching the
    // disk or logging again.
    if (triedOpen_) return false;
    triedOpen_ = true;
    std::error_code ec;
    // The error is not examined here; if the folder cannot be made, opening the file fails below
    // and gives the reason.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string reason;
    Check check = OpenAndCheck(reason);
    if (check == Check::Unreadable) {
        // The connection has to go before the file is renamed, and before the second OpenAndCheck
        // overwrites db_.
        Close();
        keptAside_ = KeepAside();
        if (keptAside_.empty()) {
            engine::LogError("Service store " + file_.string() + " cannot be read (" + reason +
                             ") nor moved aside; online services run without it");
            return false;
        }
        engine::LogError("Service store " + file_.string() + " cannot be read (" + reason + "); kept it as " +
                         keptAside_.filename().string() + " and started a new one");
        // The old name is free now, so this creates an empty file. There is no second move: any
        // verdict but Usable ends in the branch below.
        check = OpenAndCheck(reason);
    }
    if (check != Check::Usable) {
        Close();
        engine::LogError("Service store " + file_.string() + " cannot be opened: " + reason);
        return false;
    }
    // A store already laid out is used as it is: setting it up again would write, and a full or read-only
    // disk would then cost the player the store they can still read.
    if (!SchemaInPlace() && !CreateSchema()) {
        Close();
        engine::LogError("Service store " + file_.string() + " cannot be set up: " + lastError_);
        return false;
    }
    return true;
}

} // namespace sdk
