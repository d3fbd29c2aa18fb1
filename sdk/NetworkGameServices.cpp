/*
 * Turns the game's requests into exchanges with the services server. Requests that need data back
 * are submitted to the connection as jobs, which make the call and post the result through the
 * connection's scheduler; scores and achievement changes go into its queue instead. A saved game
 * moves from open, which fetches a copy into open_, to read, which hands out that copy and marks
 * its version as seen, to commit, which closes the entry and names the seen version as its base.
 * Sign-in needs Activate first, and saved games, scores and achievements need the sign-in.
 */
#include "sdk/NetworkGameServices.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "sdk/HttpClient.h"
#include "sdk/LogText.h"
#include "sdk/ServerConnection.h"

namespace sdk {

// The saved-game versions the game has seen, shared with the worker, which names them in commits and
// raises them after each accepted one.
struct NetworkGameServices::Versions {
    // Guards seen, which reads and sign-out change from the game's side while a commit job uses it
    // on the worker. It is mutable so that the const Get can lock it.
    mutable std::mutex mutex;
    std::map<std::string, std::int64_t, std::less<>> seen;

    std::int64_t Get(std::string_view name) const {
        std::lock_guard lock(mutex);
        auto it = seen.find(name);
        // A name not seen yet gives 0, which is what a commit then sends as its base.
        return it == seen.end() ? 0 : it->second;
    }
    // Versions only grow: a copy fetched before the game's own later write must not move it back.
    void Raise(const std::string& name, std::int64_t version) {
        std::lock_guard lock(mutex);
        // A new name starts at 0 here, so its first Raise stores the given version. With 5 stored,
        // Raise 3 leaves 5 and Raise 7 gives 7.
        std::int64_t& v = seen[name];
        v = std::max(v, version);
    }
    void Clear() {
        std::lock_guard lock(mutex);
        seen.clear();
    }
};

namespace {

using Reply = ServerConnection::Reply;
using Status = SavedGameRequestStatus;

// How a failed exchange reads to the game: the network's silence is a time-out, as it is for any service.
Status StatusOf(const Reply& r) {
    // A conflict shares InternalError with server failures and malformed answers, so the game
    // cannot tell a refused commit from these by its status; only the log says which it was.
    switch (r.kind) {
    case Reply::Kind::Ok:
        return Status::Success;
    case Reply::Kind::Unreachable:
    case Reply::Kind::Timeout:
    case Reply::Kind::Aborted:
        return Status::TimeoutError;
    case Reply::Kind::Unauthorized:
        return Status::AuthenticationError;
    case Reply::Kind::Rejected:
        return Status::BadInputError;
    case Reply::Kind::Conflict:
    case Reply::Kind::RateLimited:
    case Reply::Kind::ServerError:
        return Status::InternalError;
    }
    return Status::InternalError;
}

std::string SavedGamePath(const std::string& wireName) { return "/v1/savedgames/" + HttpClient::Segment(wireName); }

} // namespace

// versions_ is shared rather than owned alone because each commit job holds it too: a job that
// runs after this object is gone can still look up its base and record the result.
NetworkGameServices::NetworkGameServices(engine::Engine& world, ServerConnection& connection)
    : GameServicesBackend(world), connection_(connection), versions_(std::make_shared<Versions>()) {}

// Destroying alive_, whose only strong reference is held here, expires the weak pointers carried
// by outstanding jobs. Their answers are then dropped, while the exchanges themselves may still
// take place.
NetworkGameServices::~NetworkGameServices() = default;

std::int64_t NetworkGameServices::SeenVersion(std::string_view filename) const { return versions_->Get(filename); }

// ---------------------------------------------------------------- set-up and sign-in

Outcome NetworkGameServices::Activate(const GameServicesConfig& config) {
    // A refused address returns before anything is assigned, so config_ and activated_ keep what
    // an earlier call gave them.
    std::string reason;
    if (!HttpClient::ValidBaseUrl(connection_.options().baseUrl, &reason))
        return Outcome::Error("the services address cannot be used: " + reason);
    config_ = config;
    activated_ = true;
    Debug("activated, server " + LogText(connection_.options().baseUrl));
    return Outcome::Ok();
}

Outcome NetworkGameServices::Authenticate(SignInCallback callback) {
    if (!activated_) return Outcome::Error("the game services are not activated");
    // Ok only means that the request was accepted; the result of the sign-in comes through the
    // callback. When QueueSignIn returns false, no exchange is started by this call.
    if (!QueueSignIn(std::move(callback))) return Outcome::Ok();
    // The pattern of every submitted job that captures this: the worker part leaves this alone,
    // and only the posted step uses it, after finding alive not expired. Touching a member in the
    // worker part would break that, as the backend may be destroyed in the meantime.
    std::weak_ptr<int> alive = alive_;
    connection_.Submit([this, alive](ServerConnection& c) {
        ServerConnection::Identity who;
        const Reply r = c.SignIn(&who);
        // Being offline is an expected state and is not logged; only an answer that turned the
        // sign-in down is.
        if (!r.ok() && !r.offline())
            c.Log("Game services: the server refused the sign-in (" + r.reason + ")");
        const SignInStatus status = r.ok() ? SignInStatus::Success : SignInStatus::Failed;
        // Posted through the connection's scheduler and not scheduler_, which belongs to the
        // backend and may be gone when the exchange ends.
        c.scheduler().Post([this, alive, status, who = std::move(who)]() mutable {
            if (!alive.expired()) AnswerSignIn(status, std::move(who.playerId), std::move(who.name));
        });
    });
    return Outcome::Ok();
}

// The player's id and name are stored before FinishSignIn runs, so whatever it triggers finds them
// set. A failed sign-in leaves the earlier values in place.
void NetworkGameServices::AnswerSignIn(SignInStatus status, std::string playerId, std::string name) {
    if (status == SignInStatus::Success) {
        playerId_ = std::move(playerId);
        playerName_ = std::move(name);
    }
    FinishSignIn(status);
}

void NetworkGameServices::SignOut() {
    if (!authenticated_) return;
    authenticated_ = false;
    // Metadata handed out before the sign-out may still say isOpen, but with its entry gone a read
    // or commit answers BadInputError, even after a new sign-in, until the game is opened again.
    open_.clear();
    // Whoever signs in next has seen nothing yet: their first commit must follow a read.
    versions_->Clear();
    Debug("signed out");
}

// ---------------------------------------------------------------- saved games

Outcome NetworkGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                                 ConflictResolutionStrategy strategy,
                                                                 OpenCallback callback) {
    (void)source;
    (void)strategy;
    // Set-up mistakes come back as an error Outcome and the callback is not called. From here on
    // problems are reported through the callback instead, with Ok returned.
    if (!activated_) return Outcome::Error("the game services are not activated");
    if (!config_.enableSavedGames) return Outcome::Error("saved games are not enabled");

    SavedGameMetadata meta;
    meta.filename = std::string(filename);
    // Takes the callback by reference and moves it out, so it can answer once. It serves the early
    // exits only; the submitted job takes over the callback itself.
    auto reply = [this, &callback](Status status, SavedGameMetadata m) {
        Debug("open " + LogText(m.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
        if (callback) scheduler_.Post([cb = std::move(callback), status, m = std::move(m)] { cb(status, m); });
    };
    if (!authenticated_) {
        reply(Status::AuthenticationError, std::move(meta));
        return Outcome::Ok();
    }
    std::string wire = ServerJson::SavedGameWireName(filename);
    // An empty wire name means that there is no path to ask for, so the request fails without
    // contacting the server.
    if (wire.empty()) {
        reply(Status::BadInputError, std::move(meta));
        return Outcome::Ok();
    }
    std::weak_ptr<int> alive = alive_;
    connection_.Submit([this, alive, name = meta.filename, wire = std::move(wire),
                        callback = std::move(callback)](ServerConnection& c) {
        const Reply r = c.Call("GET", SavedGamePath(wire));
        std::optional<ServerJson::SavedGame> copy;
        Status status = StatusOf(r);
        if (r.ok()) {
            // A successful exchange is not enough: the body must also parse as the game that was
            // asked for. Lowering the status here keeps the rule that Success means copy holds a
            // value, on which the posted step relies when it dereferences it.
            copy = ServerJson::ParseSavedGame(r.body, wire);
            if (!copy) {
                status = Status::InternalError;
                c.Log("Game services: the server's answer for the saved game " + LogText(name) + " is not well formed");
            }
        }
        c.scheduler().Post([this, alive, name, status, copy = std::move(copy), callback = std::move(callback)]() mutable {
            if (alive.expired()) return;
            SavedGameMetadata m;
            m.filename = name;
            // A sign-out while the answer travelled closes everything it opened.
            if (status == Status::Success && !authenticated_) status = Status::AuthenticationError;
            if (status == Status::Success) {
                // Opens of one name share an entry. After two opens the count is 2 and the copy is
                // the one from the later answer; the first commit brings the count to 1, and the
                // other holder can still read and commit.
                OpenEntry& entry = open_[name];
                ++entry.opens;
                entry.copy = std::move(*copy);
                // Later reads and commits look the entry up by the file name in the metadata, so
                // it must be the game's own name, the key of open_, and not whatever the parsed
                // answer carries.
                entry.copy.metadata.filename = name;
                m = entry.copy.metadata;
                m.isOpen = true;
            }
            Debug("open " + LogText(name) + ": " + std::string(SavedGameRequestStatusName(status)));
            if (callback) callback(status, m);
        });
    });
    return Outcome::Ok();
}

// Answers from the copy fetched by open, with no exchange, so repeated reads give the same bytes
// until another open replaces the copy. Opening alone does not count as seeing: if the last seen
// version is 4 and open fetched 6, a commit without a read still names 4 and is refused.
void NetworkGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    auto reply = [this, &callback](Status status, std::vector<std::uint8_t> bytes) {
        if (callback)
            scheduler_.Post([cb = std::move(callback), status, bytes = std::move(bytes)] { cb(status, bytes); });
    };
    if (!authenticated_) return reply(Status::AuthenticationError, {});
    auto it = open_.find(game.filename);
    // Both tests are needed: isOpen belongs to the caller's metadata and can be out of date, while
    // the entry shows whether the game is open here.
    if (!game.isOpen || it == open_.end()) return reply(Status::BadInputError, {});
    // From here on the game has this version in hand; its next commit may replace it.
    versions_->Raise(game.filename, it->second.copy.version);
    Debug("read " + LogText(game.filename) + ": version " + std::to_string(it->second.copy.version));
    reply(Status::Success, it->second.copy.data);
}

void NetworkGameServices::CloseEntry(const std::string& filename) {
    auto it = open_.find(filename);
    // The entry goes when its last open is closed, which invalidates references into it. An
    // unknown name is ignored.
    if (it != open_.end() && --it->second.opens <= 0) open_.erase(it);
}

void NetworkGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                       std::span<const std::uint8_t> data, CommitCallback callback) {
    auto reply = [this, &callback, &game](Status status) {
        Debug("commit " + LogText(game.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
        if (callback) scheduler_.Post([cb = std::move(callback), status, meta = game] { cb(status, meta); });
    };
    // All the checks come before CloseEntry, so a commit turned down here leaves the game open and
    // can be repeated with the same metadata. The size limits are inclusive, and a played time of
    // 0 is accepted.
    if (!authenticated_) return reply(Status::AuthenticationError);
    auto it = open_.find(game.filename);
    if (!game.isOpen || it == open_.end()) return reply(Status::BadInputError);
    if (data.size() > MAX_SAVED_GAME_BYTES) return reply(Status::BadInputError);
    if (update.description && update.description->size() > MAX_DESCRIPTION_BYTES) return reply(Status::BadInputError);
    if (update.totalTimePlayedMs && *update.totalTimePlayedMs < 0) return reply(Status::BadInputError);

    // Absent fields keep what the server holds.
    const ServerJson::SavedGame& held = it->second.copy;
    SavedGameMetadata meta = game;
    meta.description = update.description ? *update.description : held.metadata.description;
    meta.totalTimePlayedMs = update.totalTimePlayedMs ? *update.totalTimePlayedMs : held.metadata.totalTimePlayedMs;
    meta.length = data.size();
    meta.isOpen = false;
    // Must follow the use of held, which refers into the entry that this may erase. The game is
    // closed whatever the server later answers, so a commit that fails after this point needs a
    // new open unless another open still holds the entry.
    CloseEntry(game.filename);

    std::weak_ptr<int> alive = alive_;
    // The bytes are copied because the span is only the caller's view and the job runs later.
    connection_.Submit([this, alive, versions = versions_, meta = std::move(meta),
                        bytes = std::vector<std::uint8_t>(data.begin(), data.end()),
                        callback = std::move(callback)](ServerConnection& c) mutable {
        // The version is taken when the write goes out, after the writes before it were answered.
        const std::int64_t base = versions->Get(meta.filename);
        const std::string wire = ServerJson::SavedGameWireName(meta.filename);
        const Reply r = c.Call("PUT", SavedGamePath(wire),
                               ServerJson::SavedGameWrite(base, bytes, meta.description, meta.totalTimePlayedMs));
        Status status = StatusOf(r);
        if (r.ok()) {
            const std::optional<ServerJson::Written> written = ServerJson::ParseWritten(r.body);
            if (written) {
                // Raised on the worker, before the answer is posted, so that a commit already
                // waiting behind this one names the new version. With 4 seen, two commits in a row
                // send 4 and then, once the first is stored as 5, send 5; a version taken when
                // CommitUpdate was called would be 4 for both, and the second would be refused.
                versions->Raise(meta.filename, written->version);
                meta.lastModifiedMs = written->lastModifiedMs;
            } else {
                // Written, but we cannot tell which version it became; the next read tells.
                status = Status::InternalError;
                c.Log("Game services: the server's answer to a saved-game write is not well formed");
            }
        } else if (r.kind == Reply::Kind::Conflict) {
            // The server's copy is parsed only for the version in the log. The seen version is
            // deliberately left alone: raising it here would let the next commit overwrite data
            // the game has not read.
            const std::optional<ServerJson::SavedGame> current = ServerJson::ParseConflict(r.body, wire);
            c.Log("Game services: the saved game " + LogText(meta.filename) + " was changed elsewhere (server version " +
                  (current ? std::to_string(current->version) : std::string("unknown")) + ", this game last saw " +
                  std::to_string(base) + "); the write is not applied until the game has read it");
        } else if (r.kind == Reply::Kind::Rejected) {
            c.Log("Game services: the server refused a saved-game write (" + r.reason + ")");
        }
        // The callback gets the metadata as the commit built it, closed and with the new
        // description, time and length, also when the write failed. Only a well-formed success
        // updates the modification time, so the status must be checked before the metadata is
        // relied on.
        c.scheduler().Post(
            [this, alive, status, meta = std::move(meta), callback = std::move(callback)] {
                if (alive.expired()) return;
                Debug("commit " + LogText(meta.filename) + ": " + std::string(SavedGameRequestStatusName(status)));
                if (callback) callback(status, meta);
            });
    });
}

// ---------------------------------------------------------------- leaderboards

void NetworkGameServices::DefineLeaderboard(std::string_view id, std::string_view title) {
    // A bad id is ignored without a message, and defining a board again replaces its title.
    if (ValidId(id)) leaderboardTitles_[std::string(id)] = std::string(title);
}

void NetworkGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback callback) {
    // Both bounds are allowed: 0 and 100000000 are queued, while -1 and 100000001 answer false and
    // nothing is queued.
    if (!authenticated_ || !ValidId(leaderboardId) || score < MIN_SCORE || score > MAX_SCORE)
        return Answer(std::move(callback), false);
    Debug("score " + std::to_string(score) + " on " + LogText(leaderboardId));
    std::weak_ptr<int> alive = alive_;
    // The alive check guards only the callback. The score belongs to the connection's queue once
    // handed over, and the end of this backend does not take it back.
    connection_.Queue("POST", "/v1/leaderboards/" + HttpClient::Segment(leaderboardId) + "/scores",
                      ServerJson::Score(score), [alive, callback = std::move(callback)](bool accepted) {
                          if (!alive.expired() && callback) callback(accepted);
                      });
}

void NetworkGameServices::LoadScores(std::string_view leaderboardId, int rowCount, ScoresCallback callback) {
    LeaderboardScoreData empty;
    empty.leaderboardId = std::string(leaderboardId);
    auto found = leaderboardTitles_.find(leaderboardId);
    // The title is settled here, before the job starts, so the worker needs no access to
    // leaderboardTitles_. A board with no title, or an empty one, shows its id.
    const std::string title =
        found != leaderboardTitles_.end() && !found->second.empty() ? found->second : empty.leaderboardId;
    empty.title = title;
    if (!authenticated_ || !ValidId(leaderboardId)) {
        if (callback) scheduler_.Post([cb = std::move(callback), empty = std::move(empty)] { cb(empty); });
        return;
    }
    // The row count is brought into range instead of being refused: 0 asks for 1 row and 500 for
    // 100.
    const int rows = std::clamp(rowCount, 1, 100);
    std::weak_ptr<int> alive = alive_;
    connection_.Submit([alive, empty = std::move(empty), rows, callback = std::move(callback)](ServerConnection& c) {
        const Reply r = c.Call("GET", "/v1/leaderboards/" + HttpClient::Segment(empty.leaderboardId) +
                                          "?top=" + std::to_string(rows));
        // Starts as the empty table, with id and title filled in, and is replaced only by a
        // well-formed page for the board that was asked for. Each failure therefore gives the game
        // the same empty table, and the log tells a refusal from a malformed answer.
        LeaderboardScoreData data = empty;
        if (r.ok()) {
            std::optional<LeaderboardScoreData> page = ServerJson::ParseLeaderboard(r.body);
            if (page && page->leaderboardId == empty.leaderboardId) {
                data = std::move(*page);
                data.title = empty.title;
            } else {
                c.Log("Game services: the server's leaderboard answer is not well formed");
            }
        } else if (!r.offline()) {
            c.Log("Game services: the leaderboard " + LogText(empty.leaderboardId) + " cannot be loaded (" + r.reason +
                  ")");
        }
        c.scheduler().Post([alive, data = std::move(data), callback = std::move(callback)] {
            if (!alive.expired() && callback) callback(data);
        });
    });
}

// ---------------------------------------------------------------- achievements

void NetworkGameServices::QueueChange(std::string_view achievementId, std::string body, DoneCallback callback) {
    // The common way out for every achievement change, so the sign-in and id checks are made here
    // once. A change that fails them answers false and is not queued.
    if (!authenticated_ || !ValidId(achievementId)) return Answer(std::move(callback), false);
    std::weak_ptr<int> alive = alive_;
    connection_.Queue("POST", "/v1/achievements/" + HttpClient::Segment(achievementId), std::move(body),
                      [alive, callback = std::move(callback)](bool accepted) {
                          if (!alive.expired() && callback) callback(accepted);
                      });
}

void NetworkGameServices::ReportProgress(std::string_view achievementId, double progress, DoneCallback callback) {
    // NaN compares false with both limits below and would be sent as progress, while an infinity
    // would unlock or reveal, so both are turned away first.
    if (!std::isfinite(progress)) return Answer(std::move(callback), false);
    // The ends of the range become changes of their own: 100 or more unlocks, 0 or less only
    // reveals, and 42.5 is sent as progress.
    if (progress >= 100.0) return QueueChange(achievementId, ServerJson::AchievementChange("unlock"), std::move(callback));
    if (progress <= 0.0) return QueueChange(achievementId, ServerJson::AchievementChange("reveal"), std::move(callback));
    QueueChange(achievementId, ServerJson::AchievementChange("progress", 0, progress), std::move(callback));
}

void NetworkGameServices::RevealAchievement(std::string_view achievementId, DoneCallback callback) {
    QueueChange(achievementId, ServerJson::AchievementChange("reveal"), std::move(callback));
}

void NetworkGameServices::UnlockAchievement(std::string_view achievementId, DoneCallback callback) {
    QueueChange(achievementId, ServerJson::AchievementChange("unlock"), std::move(callback));
}

void NetworkGameServices::IncrementAchievement(std::string_view achievementId, int steps, DoneCallback callback) {
    // Increments only add: zero or negative steps answer false and nothing is queued.
    if (steps <= 0) return Answer(std::move(callback), false);
    QueueChange(achievementId, ServerJson::AchievementChange("increment", steps), std::move(callback));
}

void NetworkGameServices::LoadAchievements(AchievementsCallback callback) {
    if (!authenticated_) {
        if (callback) scheduler_.Post([cb = std::move(callback)] { cb({}); });
        return;
    }
    std::weak_ptr<int> alive = alive_;
    connection_.Submit([this, alive, callback = std::move(callback)](ServerConnection& c) {
        const Reply r = c.Call("GET", "/v1/achievements");
        // Keeps a failure apart from a server with nothing recorded. Without a value the game gets
        // an empty list; with an empty vector it still gets every defined achievement in its
        // starting state.
        std::optional<std::vector<Achievement>> states;
        if (r.ok()) {
            states = ServerJson::ParseAchievements(r.body);
            if (!states) c.Log("Game services: the server's achievements answer is not well formed");
        }
        c.scheduler().Post([this, alive, states = std::move(states), callback = std::move(callback)] {
            if (alive.expired()) return;
            // The game's own names and order, with the server's state of each.
            std::vector<Achievement> list;
            if (states) {
                for (const AchievementDefinition& d : achievementDefinitions_) {
                    Achievement a;
                    a.id = d.id;
                    a.totalSteps = d.totalSteps;
                    a.isIncremental = d.totalSteps > 0;
                    // These starting values stand only when the server has no entry for the
                    // achievement: it is revealed unless defined as hidden, and incremental when
                    // it has steps.
                    a.isRevealed = !d.initiallyHidden;
                    auto s = std::find_if(states->begin(), states->end(), [&](const Achievement& x) { return x.id == d.id; });
                    // Replaces the whole record, steps and flags included, so the name and
                    // description must be set after it for the game's own texts to win.
                    if (s != states->end()) a = *s;
                    a.name = d.name.empty() ? d.id : d.name;
                    a.description = d.description;
                    list.push_back(std::move(a));
                }
                // Achievements the server reports but the game has not defined follow the defined
                // ones, as the server describes them. The search through list also leaves out an
                // id that is already there.
                for (const Achievement& s : *states)
                    if (std::none_of(list.begin(), list.end(), [&](const Achievement& a) { return a.id == s.id; }))
                        list.push_back(s);
            }
            if (callback) callback(list);
        });
    });
}

} // namespace sdk
