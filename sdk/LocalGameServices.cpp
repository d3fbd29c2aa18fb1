/*
 * Provides sign-in, saved games, leaderboards and achievements from the local SQLite store, with
 * faults that can be switched on to imitate a failing service. Activate opens the store and must
 * succeed before Authenticate or opening a saved game; signing in makes sure there is a playerId_,
 * which keys the player's rows. A saved game is opened first and then read or committed, with
 * openGames_ counting the opens by name. The database work happens inside the call, while results
 * reach the callbacks later through the scheduler.
 */
#include "sdk/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "sdk/LocalDatabase.h"
#include "sdk/LogText.h"
#include "sdk/SqlStatement.h"
#include "sdk/SqlTransaction.h"
#include "sdk/WallClock.h"

namespace sdk {
namespace {

// The numbers are stored in the state column and compared by size (state >= REVEALED, std::max),
// so their order matters and changing them would change the meaning of rows already written.
constexpr int HIDDEN = 0;
constexpr int REVEALED = 1;
constexpr int UNLOCKED = 2;
constexpr int MAX_OPENS_PER_GAME = 64;

using wall_clock::NowMs;

std::string NewPlayerId() {
    std::random_device rd;
    // Both bounds have 19 digits and fit in 64 unsigned bits, so an id is always "g" and 19
    // digits.
    std::uniform_int_distribution<std::uint64_t> digits(1000000000000000000ull, 9999999999999999999ull);
    return "g" + std::to_string(digits(rd));
}

} // namespace

LocalGameServices::LocalGameServices(engine::Engine& world, LocalDatabase& db, Options options)
    : GameServicesBackend(world), db_(db), options_(std::move(options)) {}

LocalGameServices::~LocalGameServices() = default;

// ---------------------------------------------------------------- set-up and sign-in

Outcome LocalGameServices::Activate(const GameServicesConfig& config) {
    // Nothing is changed until the store is open, so a refused activation leaves activated_ and
    // config_ as they were.
    if (faults_.failSetup) return Outcome::Error("the game services refused to start (configured to fail)");
    if (!db_.Open()) return Outcome::Error("the local service store cannot be opened");
    config_ = config;
    activated_ = true;
    // The result is ignored on purpose: on a first run there is no profile yet, and AnswerSignIn
    // creates one.
    LoadProfile();
    Debug("activated");
    return Outcome::Ok();
}

// Reads the player named by the single profile row. Because of the join, a profile whose player
// row is gone counts as no profile. A failed query also returns false, and AnswerSignIn then goes
// on to CreateProfile.
bool LocalGameServices::LoadProfile() {
    SqlStatement q(db_, "SELECT p.player_id, pl.name FROM profile p JOIN players pl ON pl.player_id = p.player_id"
                        " WHERE p.slot = 1");
    if (!q.Step()) return false;
    playerId_ = q.Text(0);
    playerName_ = q.Text(1);
    return !playerId_.empty();
}

// Writes the player and the profile row in one transaction, so the profile cannot point at a
// player that was not stored. The members change only after the commit; on failure playerId_ stays
// as it was and the next sign-in tries again.
bool LocalGameServices::CreateProfile() {
    SqlTransaction tx(db_);
    const std::string id = NewPlayerId();
    SqlStatement player(db_, "INSERT OR IGNORE INTO players (player_id, name, created_ms) VALUES (?1, ?2, ?3)");
    player.Bind(1, id).Bind(2, options_.playerName).Bind(3, NowMs());
    SqlStatement profile(db_, "INSERT OR REPLACE INTO profile (slot, player_id) VALUES (1, ?1)");
    profile.Bind(1, id);
    if (!tx.ok() || !player.Run() || !profile.Run() || !tx.Commit()) return false;
    playerId_ = id;
    playerName_ = options_.playerName;
    return true;
}

// The returned Outcome only says whether the sign-in started; how it ended goes to the callback.
// An answer is scheduled only when QueueSignIn returns true. Cancel and Fail are looked up in
// AnswerSignIn, so a fault changed during the delay still counts.
Outcome LocalGameServices::Authenticate(SignInCallback callback) {
    if (!activated_) return Outcome::Error("the game services are not activated");
    if (faults_.signIn == ServiceFaults::SignIn::FailToStart)
        return Outcome::Error("the sign-in could not start (configured to fail)");
    if (QueueSignIn(std::move(callback))) {
        if (faults_.signInSeconds > 0.0f) scheduler_.PostAfter(faults_.signInSeconds, [this] { AnswerSignIn(); });
        else scheduler_.Post([this] { AnswerSignIn(); });
    }
    return Outcome::Ok();
}

void LocalGameServices::AnswerSignIn() {
    SignInStatus status = SignInStatus::Success;
    switch (faults_.signIn) {
    case ServiceFaults::SignIn::Cancel:
        status = SignInStatus::Canceled;
        break;
    case ServiceFaults::SignIn::Fail:
        status = SignInStatus::Failed;
        break;
    default:
        break;
    }
    // The order gives the cheapest source first: the player in memory, the stored profile, then a
    // new one. The status test leads, so a cancelled or failed sign-in creates no profile.
    if (status == SignInStatus::Success && playerId_.empty() && !LoadProfile() && !CreateProfile()) {
        engine::LogError("Game services: the local player profile cannot be stored");
        status = SignInStatus::Failed;
    }
    FinishSignIn(status);
}

void LocalGameServices::SignOut() {
    if (!authenticated_) return;
    authenticated_ = false;
    // Metadata handed out before the sign-out may still say isOpen; with the counts gone,
    // ReadBinaryData and CommitUpdate refuse it until the game is opened again. playerId_ stays,
    // so the next sign-in is the same player.
    openGames_.clear();
    Debug("signed out");
}

// Makes the given player the one that later sign-ins use. It is refused while signed in, because
// playerId_ keys the queries and changing it would point games already opened at another player's
// rows. It opens the store itself and so also works before Activate.
bool LocalGameServices::UseProfile(std::string_view playerId, std::string_view name) {
    if (authenticated_ || !ValidId(playerId) || !db_.Open()) return false;
    SqlTransaction tx(db_);
    // An existing player is renamed and keeps its created_ms.
    SqlStatement player(db_, "INSERT INTO players (player_id, name, created_ms) VALUES (?1, ?2, ?3)"
                             " ON CONFLICT (player_id) DO UPDATE SET name = excluded.name");
    player.Bind(1, playerId).Bind(2, name).Bind(3, NowMs());
    SqlStatement profile(db_, "INSERT OR REPLACE INTO profile (slot, player_id) VALUES (1, ?1)");
    profile.Bind(1, playerId);
    if (!tx.ok() || !player.Run() || !profile.Run() || !tx.Commit()) return false;
    playerId_ = std::string(playerId);
    playerName_ = std::string(name);
    return true;
}

// ---------------------------------------------------------------- saved games

Outcome LocalGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                               ConflictResolutionStrategy strategy,
                                                               OpenCallback callback) {
    (void)source; // the local store is both cache and network
    if (!activated_) return Outcome::Error("the game services are not activated");
    if (!config_.enableSavedGames) return Outcome::Error("saved games are not enabled");
    if (faults_.open == ServiceFaults::Open::FailToStart)
        return Outcome::Error("the saved game could not be opened (configured to fail)");

    // The lambda moves the callback away, so each path may call reply once at most. It holds
    // callback by reference, which is enough because it runs before this function returns; the
    // posted lambda owns its copies. The name is logged before meta is moved.
    auto reply = [this, &callback](SavedGameRequestStatus status, SavedGameMetadata meta) {
        Debug("open " + LogText(meta.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
        if (callback) scheduler_.Post([cb = std::move(callback), status, meta = std::move(meta)] { cb(status, meta); });
    };
    SavedGameMetadata meta;
    // Filled in first so that error answers also carry the requested name.
    meta.filename = std::string(filename);
    // From here on problems go to the callback and the Outcome is Ok. The refusals above are the
    // reverse: an error Outcome, and the callback is not called.
    if (!authenticated_) {
        reply(SavedGameRequestStatus::AuthenticationError, std::move(meta));
        return Outcome::Ok();
    }
    if (filename.empty() || filename.size() > MAX_SAVED_GAME_NAME) {
        reply(SavedGameRequestStatus::BadInputError, std::move(meta));
        return Outcome::Ok();
    }
    if (faults_.open != ServiceFaults::Open::Answer) {
        reply(faults_.open == ServiceFaults::Open::Timeout ? SavedGameRequestStatus::TimeoutError
                                                           : SavedGameRequestStatus::InternalError,
              std::move(meta));
        return Outcome::Ok();
    }
    // Conflicts are settled first so that the metadata loaded next is the winner's. LoadMetadata
    // runs only if that worked, and it reports its own failure through the same ok.
    bool ok = ResolveConflicts(meta.filename, strategy);
    std::optional<SavedGameMetadata> stored = ok ? LoadMetadata(meta.filename, ok) : std::nullopt;
    if (!ok) {
        reply(SavedGameRequestStatus::InternalError, std::move(meta));
        return Outcome::Ok();
    }
    // A name with no stored row still opens successfully, with metadata holding just the name;
    // CommitUpdate creates the row.
    if (stored) meta = std::move(*stored);
    // The flag is only a mark on the caller's copy. Reading and committing also need the entry in
    // openGames_.
    meta.isOpen = true;
    // Reads leave a saved game open, so the count is bounded: past it, further opens share the last entry.
    int& opens = openGames_[meta.filename];
    if (opens < MAX_OPENS_PER_GAME) ++opens;
    reply(SavedGameRequestStatus::Success, std::move(meta));
    return Outcome::Ok();
}

// An empty result has two meanings, told apart by ok: true means that no such game is stored,
// false that the query failed. length(data) gives the size without loading the data itself.
std::optional<SavedGameMetadata> LocalGameServices::LoadMetadata(const std::string& name, bool& ok) {
    SqlStatement q(db_, "SELECT description, modified_ms, played_ms, length(data) FROM saved_games"
                        " WHERE player_id = ?1 AND name = ?2");
    q.Bind(1, playerId_).Bind(2, name);
    std::optional<SavedGameMetadata> meta;
    if (q.Step()) {
        meta.emplace();
        meta->filename = name;
        meta->description = q.Text(0);
        meta->lastModifiedMs = q.Int64(1);
        meta->totalTimePlayedMs = q.Int64(2);
        meta->length = static_cast<std::size_t>(std::max<std::int64_t>(0, q.Int64(3)));
    }
    ok = q.ok();
    return meta;
}

// Puts the best of the current and the conflicting versions into saved_games and removes the
// conflicts. With no conflicts it returns true before starting a transaction, so an ordinary open
// writes nothing and works on a store that can only be read. False means a failed statement or no
// version that could be used.
bool LocalGameServices::ResolveConflicts(const std::string& name, ConflictResolutionStrategy strategy) {
    SqlStatement count(db_, "SELECT COUNT(*) FROM saved_game_conflicts WHERE player_id = ?1 AND name = ?2");
    count.Bind(1, playerId_).Bind(2, name);
    const std::int64_t n = count.Step() ? count.Int64(0) : 0;
    if (!count.ok()) return false;
    if (n == 0) return true;

    SqlTransaction tx(db_);
    if (!tx.ok()) return false;
    std::vector<SavedVersion> versions;
    {
        // The current version is read first and the conflicts by id, which puts the current one at
        // the front when there is one. The block ends both queries before the writes below begin.
        SqlStatement current(db_, "SELECT data, description, modified_ms, played_ms FROM saved_games"
                                  " WHERE player_id = ?1 AND name = ?2");
        current.Bind(1, playerId_).Bind(2, name);
        SqlStatement others(db_, "SELECT data, description, modified_ms, played_ms FROM saved_game_conflicts"
                                 " WHERE player_id = ?1 AND name = ?2 ORDER BY id");
        others.Bind(1, playerId_).Bind(2, name);
        for (SqlStatement* q : {&current, &others}) {
            while (q->Step()) {
                // The size is tested before the blob is copied, so an oversized version is neither
                // loaded nor considered.
                if (q->Bytes(0) > MAX_SAVED_GAME_BYTES) continue;
                versions.push_back(SavedVersion{q->Blob(0), q->Text(1), q->Int64(2), q->Int64(3)});
            }
            if (!q->ok()) return false;
        }
    }
    // Nothing is left to choose from, for instance when each version was over the size limit;
    // returning here leaves the rows alone.
    if (versions.empty()) return false;
    // True only if a is strictly better than b. By play time, a version with 500 ms played and
    // saved at 10 beats one with 300 ms saved at 20; with 500 ms each, the one saved at 20 wins.
    auto better = [strategy](const SavedVersion& a, const SavedVersion& b) {
        switch (strategy) {
        case ConflictResolutionStrategy::UseOriginal:
            return a.modifiedMs < b.modifiedMs;
        case ConflictResolutionStrategy::UseMostRecentlySaved:
            return a.modifiedMs > b.modifiedMs;
        case ConflictResolutionStrategy::UseLongestPlaytime:
            return a.playedMs != b.playedMs ? a.playedMs > b.playedMs : a.modifiedMs > b.modifiedMs;
        }
        return false;
    };
    // The first of equals wins, so the version already in place keeps its place on a tie.
    const SavedVersion* winner = &versions.front();
    // For UseMostRecentlySaved with a current version saved at 20 and two conflicts at 30, the
    // first conflict replaces the current one and the second does not replace the first, so the
    // lower id wins.
    for (const SavedVersion& v : versions)
        if (better(v, *winner)) winner = &v;

    SqlStatement put(db_, "INSERT INTO saved_games (player_id, name, data, description, modified_ms, played_ms)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, name) DO UPDATE SET"
                          " data = excluded.data, description = excluded.description,"
                          " modified_ms = excluded.modified_ms, played_ms = excluded.played_ms");
    put.Bind(1, playerId_).Bind(2, name).BindBlob(3, winner->data).Bind(4, winner->description);
    // The winner keeps its own save time and play time; resolving does not count as a new save.
    put.Bind(5, winner->modifiedMs).Bind(6, winner->playedMs);
    SqlStatement drop(db_, "DELETE FROM saved_game_conflicts WHERE player_id = ?1 AND name = ?2");
    drop.Bind(1, playerId_).Bind(2, name);
    // Both changes commit together: without the delete, the next open would resolve the same
    // conflicts again, and without the upsert a winning conflict would be lost.
    if (!put.Run() || !drop.Run() || !tx.Commit()) return false;
    Debug("resolved " + std::to_string(versions.size()) + " versions of " + LogText(name));
    return true;
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    // Sends the one answer of this read and takes the callback with it, so each path calls it once
    // at most. A delay above zero goes through PostAfter.
    auto reply = [this, &callback, &game](SavedGameRequestStatus status, std::vector<std::uint8_t> bytes, float delay) {
        Debug("read " + LogText(game.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
        if (!callback) return;
        auto answer = [cb = std::move(callback), status, bytes = std::move(bytes)] { cb(status, bytes); };
        if (delay > 0.0f)
            scheduler_.PostAfter(delay, std::move(answer));
        else
            scheduler_.Post(std::move(answer));
    };
    if (!authenticated_) return reply(SavedGameRequestStatus::AuthenticationError, {}, 0.0f);
    // Both tests are needed: the flag belongs to the caller's copy and can be out of date, while
    // openGames_ knows what is open in this sign-in.
    if (!game.isOpen || !openGames_.contains(game.filename))
        return reply(SavedGameRequestStatus::BadInputError, {}, 0.0f);
    if (faults_.read == ServiceFaults::Read::Fail) return reply(SavedGameRequestStatus::InternalError, {}, 0.0f);

    SqlStatement q(db_, "SELECT data FROM saved_games WHERE player_id = ?1 AND name = ?2");
    q.Bind(1, playerId_).Bind(2, game.filename);
    std::vector<std::uint8_t> bytes;
    // A game that was opened but not yet committed has no row; the read then succeeds with no
    // bytes.
    if (q.Step()) {
        if (q.Bytes(0) > MAX_SAVED_GAME_BYTES) {
            engine::LogError("Game services: saved game " + LogText(game.filename) + " in the store is too large");
            return reply(SavedGameRequestStatus::InternalError, {}, 0.0f);
        }
        bytes = q.Blob(0);
    }
    if (!q.ok()) return reply(SavedGameRequestStatus::InternalError, {}, 0.0f);

    // These faults apply only after a successful query, so a real store error is still reported at
    // once. Never drops the callback without calling it.
    switch (faults_.read) {
    case ServiceFaults::Read::Never:
        Debug("read " + LogText(game.filename) + " will not be answered");
        return;
    case ServiceFaults::Read::Late:
        // The lower bound keeps the delay above zero, so a late read goes through PostAfter even
        // when lateReadSeconds is 0.
        return reply(SavedGameRequestStatus::Success, std::move(bytes), std::max(faults_.lateReadSeconds, 0.001f));
    default:
        return reply(SavedGameRequestStatus::Success, std::move(bytes), 0.0f);
    }
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                     std::span<const std::uint8_t> data, CommitCallback callback) {
    // A copy, because the fields are changed below and reply moves it away. The refusals that
    // follow come before any change and so return the metadata just as it was passed in.
    SavedGameMetadata meta = game;
    auto reply = [this, &callback, &meta](SavedGameRequestStatus status) {
        Debug("commit " + LogText(meta.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
        if (callback) scheduler_.Post([cb = std::move(callback), status, meta = std::move(meta)] { cb(status, meta); });
    };
    if (!authenticated_) return reply(SavedGameRequestStatus::AuthenticationError);
    if (!game.isOpen || !openGames_.contains(game.filename)) return reply(SavedGameRequestStatus::BadInputError);
    if (data.size() > MAX_SAVED_GAME_BYTES) return reply(SavedGameRequestStatus::BadInputError);
    if (update.description && update.description->size() > MAX_DESCRIPTION_BYTES)
        return reply(SavedGameRequestStatus::BadInputError);
    if (update.totalTimePlayedMs && *update.totalTimePlayedMs < 0) return reply(SavedGameRequestStatus::BadInputError);
    if (faults_.failWrite) return reply(SavedGameRequestStatus::InternalError);

    SqlTransaction tx(db_);
    bool ok = tx.ok();
    // Read inside the transaction, so that the values carried over belong to the very row being
    // replaced.
    std::optional<SavedGameMetadata> previous = ok ? LoadMetadata(game.filename, ok) : std::nullopt;
    // A field absent from the update keeps its stored value. Updating only the description of a
    // game with 600000 ms played writes the new text and 600000 again; a new game starts with an
    // empty text and 0. An empty description that is present does clear the old one.
    meta.description = update.description ? *update.description : previous ? previous->description : std::string();
    meta.totalTimePlayedMs = update.totalTimePlayedMs ? *update.totalTimePlayedMs
                             : previous               ? previous->totalTimePlayedMs
                                                      : 0;
    meta.lastModifiedMs = NowMs();
    meta.length = data.size();
    // The answer describes a closed game, so another commit with it is refused until the game is
    // opened again.
    meta.isOpen = false;
    SqlStatement put(db_, "INSERT INTO saved_games (player_id, name, data, description, modified_ms, played_ms)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, name) DO UPDATE SET"
                          " data = excluded.data, description = excluded.description,"
                          " modified_ms = excluded.modified_ms, played_ms = excluded.played_ms");
    put.Bind(1, playerId_).Bind(2, meta.filename).BindBlob(3, data).Bind(4, meta.description);
    put.Bind(5, meta.lastModifiedMs).Bind(6, meta.totalTimePlayedMs);
    ok = ok && put.Run() && tx.Commit();
    if (!ok) {
        // Undoes the changes made to meta, as nothing was stored. The open count is untouched, so
        // the caller can retry with the same metadata.
        meta = game;
        return reply(SavedGameRequestStatus::InternalError);
    }
    // One commit uses up one open. After two opens of a name, the first commit lowers the count
    // from 2 to 1 and the second removes the entry; a third is refused as bad input.
    if (auto open = openGames_.find(game.filename); open != openGames_.end() && --open->second <= 0)
        openGames_.erase(open);
    reply(SavedGameRequestStatus::Success);
}

// Stores a rival version of a saved game, which waits until that player opens the name and
// ResolveConflicts picks a winner. No sign-in is needed, and a current version need not exist.
// Versions for the same name pile up, each with its own id.
bool LocalGameServices::AddConflictingVersion(std::string_view playerId, std::string_view filename,
                                              std::span<const std::uint8_t> data, std::string_view description,
                                              std::int64_t modifiedMs, std::int64_t playedMs) {
    if (!ValidId(playerId) || filename.empty() || filename.size() > MAX_SAVED_GAME_NAME ||
        data.size() > MAX_SAVED_GAME_BYTES || description.size() > MAX_DESCRIPTION_BYTES || playedMs < 0 || !db_.Open())
        return false;
    SqlStatement put(db_, "INSERT INTO saved_game_conflicts (player_id, name, data, description, modified_ms,"
                          " played_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    put.Bind(1, playerId).Bind(2, filename).BindBlob(3, data).Bind(4, description).Bind(5, modifiedMs);
    put.Bind(6, playedMs);
    return put.Run();
}

// ---------------------------------------------------------------- leaderboards

void LocalGameServices::DefineLeaderboard(std::string_view id, std::string_view title) {
    // An invalid id is ignored and a repeated one replaces the title. Titles live in memory only,
    // so they must be defined in each run.
    if (ValidId(id)) leaderboardTitles_[std::string(id)] = std::string(title);
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback callback) {
    if (!authenticated_ || !ValidId(leaderboardId)) return Answer(std::move(callback), false);
    // A board keeps each player's best; a lower score leaves the row (and its time) as it was.
    SqlStatement put(db_, "INSERT INTO leaderboard_scores (leaderboard_id, player_id, score, time_ms)"
                          " VALUES (?1, ?2, ?3, ?4) ON CONFLICT (leaderboard_id, player_id) DO UPDATE SET"
                          " score = excluded.score, time_ms = excluded.time_ms"
                          " WHERE excluded.score > leaderboard_scores.score");
    // With a best of 500, reporting 400 fails the WHERE and changes nothing, but the statement
    // still completes, so the callback hears success. An equal score also keeps the old time,
    // which decides ties in LoadScores.
    put.Bind(1, leaderboardId).Bind(2, playerId_).Bind(3, score).Bind(4, NowMs());
    const bool ok = put.Run();
    Debug("score " + std::to_string(score) + " on " + LogText(leaderboardId) + (ok ? "" : " failed"));
    Answer(std::move(callback), ok);
}

void LocalGameServices::LoadScores(std::string_view leaderboardId, int rowCount, ScoresCallback callback) {
    LeaderboardScoreData data;
    data.leaderboardId = std::string(leaderboardId);
    auto found = leaderboardTitles_.find(leaderboardId);
    // A board without a title, or with an empty one, shows its id instead.
    data.title = found != leaderboardTitles_.end() && !found->second.empty() ? found->second : data.leaderboardId;
    auto reply = [this, &callback, &data] {
        if (callback) scheduler_.Post([cb = std::move(callback), data = std::move(data)] { cb(data); });
    };
    if (!authenticated_ || !ValidId(leaderboardId)) return reply();
    // A request for 0 or fewer rows still gets 1, and one for 500 gets 100.
    const int rows = std::clamp(rowCount, 1, 100);

    // Equal scores rank by earlier time and then by id, so no two rows share a place. The LEFT
    // JOIN keeps scores whose player has no row in players and gives them an empty name.
    SqlStatement top(db_, "SELECT s.player_id, COALESCE(p.name, ''), s.score, s.time_ms FROM leaderboard_scores s"
                          " LEFT JOIN players p ON p.player_id = s.player_id WHERE s.leaderboard_id = ?1"
                          " ORDER BY s.score DESC, s.time_ms ASC, s.player_id ASC LIMIT ?2");
    top.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(rows));
    while (top.Step()) {
        // The rows arrive in rank order, so the rank is the number already collected plus one.
        LeaderboardScore s{top.Text(0), top.Text(1), top.Int64(2), static_cast<int>(data.scores.size()) + 1,
                           top.Int64(3)};
        data.scores.push_back(std::move(s));
    }
    // Finds the player's rank even when it lies beyond the rows loaded above, by counting the
    // scores ahead. With 900, 700 and 700, the later 700 has two ahead and ranks third. The
    // comparison repeats the ORDER BY of the first query, so the two must change together or the
    // ranks will disagree.
    SqlStatement mine(db_, "SELECT s.score, s.time_ms, (SELECT COUNT(*) FROM leaderboard_scores o"
                           " WHERE o.leaderboard_id = s.leaderboard_id AND (o.score > s.score OR (o.score = s.score"
                           " AND (o.time_ms < s.time_ms OR (o.time_ms = s.time_ms AND o.player_id < s.player_id)))))"
                           " FROM leaderboard_scores s WHERE s.leaderboard_id = ?1 AND s.player_id = ?2");
    mine.Bind(1, leaderboardId).Bind(2, playerId_);
    // A player with no score on this board leaves playerScore unset; the answer still counts as
    // valid.
    if (mine.Step())
        data.playerScore =
            LeaderboardScore{playerId_, playerName_, mine.Int64(0), static_cast<int>(mine.Int64(2)) + 1, mine.Int64(1)};
    data.valid = top.ok() && mine.ok();
    // Either query failing empties the whole answer, so the callback does not see a list cut off
    // partway.
    if (!data.valid) {
        data.scores.clear();
        data.playerScore.reset();
    }
    reply();
}

// ---------------------------------------------------------------- achievements

bool LocalGameServices::ChangeAchievement(std::string_view id, AchievementOp op, int amount) {
    if (!authenticated_ || !ValidId(id)) return false;
    // An id without a definition is accepted and treated as having no steps, so it can be revealed
    // and unlocked but not stepped.
    const AchievementDefinition* def = Definition(id);
    const int total = def ? def->totalSteps : 0;
    if ((op == AchievementOp::Increment || op == AchievementOp::SetSteps) && total == 0) return false;
    if (op == AchievementOp::Increment && amount <= 0) return false;

    SqlTransaction tx(db_);
    if (!tx.ok()) return false;
    // Used when the player has no row for this achievement yet; the definition decides whether it
    // starts hidden.
    int state = def && def->initiallyHidden ? HIDDEN : REVEALED;
    std::int64_t steps = 0;
    std::int64_t unlockedMs = 0;
    {
        SqlStatement q(db_, "SELECT state, steps, unlocked_ms FROM achievements"
                            " WHERE player_id = ?1 AND achievement_id = ?2");
        q.Bind(1, playerId_).Bind(2, id);
        if (q.Step()) {
            // Stored values are forced into range, since the definition may have changed since
            // they were written: 80 steps stored against a total of 50 now count as 50.
            state = static_cast<int>(std::clamp<std::int64_t>(q.Int64(0), HIDDEN, UNLOCKED));
            steps = std::clamp<std::int64_t>(q.Int64(1), 0, total);
            unlockedMs = q.Int64(2);
        }
        if (!q.ok()) return false;
    }
    if (state == UNLOCKED) return true; // unlocked once, for good; its time stays the first unlock's

    const std::int64_t now = NowMs();
    switch (op) {
    case AchievementOp::Reveal:
        // The maximum means that a reveal can only raise the state.
        state = std::max(state, REVEALED);
        break;
    case AchievementOp::Unlock:
        state = UNLOCKED;
        // Fills the steps too, so an incremental achievement unlocked directly is stored as
        // complete.
        steps = total;
        break;
    case AchievementOp::Increment:
        // At 8 of 10 steps, an increment of 5 gives 10 rather than 13, and the check below then
        // unlocks it. The sum is made in 64 bits, so a large amount cannot overflow.
        steps = std::min<std::int64_t>(total, steps + amount);
        break;
    case AchievementOp::SetSteps:
        // Steps do not go down: setting 4 when 6 are stored keeps 6.
        steps = std::max<std::int64_t>(steps, std::clamp(amount, 0, total));
        break;
    }
    // Any accepted step reveals a hidden achievement, and reaching the total unlocks it without a
    // separate Unlock.
    if (op == AchievementOp::Increment || op == AchievementOp::SetSteps) {
        state = std::max(state, REVEALED);
        if (steps >= total) state = UNLOCKED;
    }
    // An achievement unlocked earlier has already returned above, so this is the moment of the
    // first unlock.
    if (state == UNLOCKED) unlockedMs = now;

    SqlStatement put(db_, "INSERT INTO achievements (player_id, achievement_id, state, steps, modified_ms, unlocked_ms)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, achievement_id) DO UPDATE SET"
                          " state = excluded.state, steps = excluded.steps, modified_ms = excluded.modified_ms,"
                          " unlocked_ms = excluded.unlocked_ms");
    put.Bind(1, playerId_).Bind(2, id).Bind(3, static_cast<std::int64_t>(state)).Bind(4, steps).Bind(5, now);
    put.Bind(6, unlockedMs);
    const bool ok = put.Run() && tx.Commit();
    if (ok && state == UNLOCKED) Debug("achievement unlocked: " + LogText(id));
    return ok;
}

void LocalGameServices::ReportProgress(std::string_view achievementId, double progress, DoneCallback callback) {
    // Infinity and NaN are refused first: NaN would fail both comparisons below and reach the
    // conversion to int, which is undefined for it.
    if (!std::isfinite(progress)) return Answer(std::move(callback), false);
    const AchievementDefinition* def = Definition(achievementId);
    bool ok;
    // 100 or more unlocks. Partial progress becomes whole steps, rounded down: 35 percent of 10
    // steps is 3.5 and sets 3. An achievement without steps has nowhere to keep a part, so 60
    // percent only reveals it.
    if (progress >= 100.0)
        ok = ChangeAchievement(achievementId, AchievementOp::Unlock, 0);
    else if (progress <= 0.0 || !def || def->totalSteps == 0)
        ok = ChangeAchievement(achievementId, AchievementOp::Reveal, 0);
    else
        ok = ChangeAchievement(achievementId, AchievementOp::SetSteps,
                               static_cast<int>(std::floor(progress / 100.0 * def->totalSteps)));
    Answer(std::move(callback), ok);
}

void LocalGameServices::RevealAchievement(std::string_view achievementId, DoneCallback callback) {
    Answer(std::move(callback), ChangeAchievement(achievementId, AchievementOp::Reveal, 0));
}

void LocalGameServices::UnlockAchievement(std::string_view achievementId, DoneCallback callback) {
    Answer(std::move(callback), ChangeAchievement(achievementId, AchievementOp::Unlock, 0));
}

void LocalGameServices::IncrementAchievement(std::string_view achievementId, int steps, DoneCallback callback) {
    // The callback gets false for steps of 0 or less and for an achievement without a step total,
    // as ChangeAchievement refuses both.
    Answer(std::move(callback), ChangeAchievement(achievementId, AchievementOp::Increment, steps));
}

// Starts from the definitions in their own order and lays the player's stored rows over them. An
// achievement the player has not touched is therefore listed too, with its initial state. When
// nobody is signed in the callback still comes, with an empty list.
void LocalGameServices::LoadAchievements(AchievementsCallback callback) {
    std::vector<Achievement> list;
    if (authenticated_) {
        auto make = [](const AchievementDefinition& d) {
            Achievement a;
            a.id = d.id;
            a.name = d.name.empty() ? d.id : d.name;
            a.description = d.description;
            a.isIncremental = d.totalSteps > 0;
            a.totalSteps = d.totalSteps;
            a.isRevealed = !d.initiallyHidden;
            return a;
        };
        for (const AchievementDefinition& d : achievementDefinitions_) list.push_back(make(d));
        SqlStatement q(db_, "SELECT achievement_id, state, steps, modified_ms, unlocked_ms FROM achievements"
                            " WHERE player_id = ?1 ORDER BY modified_ms, achievement_id");
        q.Bind(1, playerId_);
        while (q.Step()) {
            const std::string id = q.Text(0);
            auto it = std::find_if(list.begin(), list.end(), [&](const Achievement& a) { return a.id == id; });
            if (it == list.end()) {
                // A stored achievement without a definition is listed under its id and with no
                // steps.
                list.push_back(make(AchievementDefinition{id, id, {}, 0, false}));
                // push_back may move the elements, which makes the old iterator invalid, so it is
                // taken again.
                it = list.end() - 1;
            }
            const int state = static_cast<int>(q.Int64(1));
            it->isRevealed = state >= REVEALED;
            it->isUnlocked = state == UNLOCKED;
            // Limits the steps to the present total, which keeps the percentage below from passing
            // 100.
            it->currentSteps = static_cast<int>(std::clamp<std::int64_t>(q.Int64(2), 0, it->totalSteps));
            it->lastModifiedMs = q.Int64(3);
            it->unlockedMs = it->isUnlocked ? q.Int64(4) : 0;
        }
        // A query that breaks off would leave some achievements looking untouched, so the whole
        // list is dropped.
        if (!q.ok()) list.clear();
        // Worked out last, when state and steps are final: 3 of 4 steps give 75, an unlocked
        // achievement gives 100 whatever its steps, and a locked one without steps gives 0, which
        // also avoids dividing by zero.
        for (Achievement& a : list)
            a.percentCompleted = a.isUnlocked ? 100.0 : a.totalSteps > 0 ? 100.0 * a.currentSteps / a.totalSteps : 0.0;
    }
    if (callback) scheduler_.Post([cb = std::move(callback), list = std::move(list)] { cb(list); });
}

} // namespace sdk
