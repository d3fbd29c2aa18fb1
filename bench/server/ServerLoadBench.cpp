// Many players at once on two voltrun-server processes over one PostgreSQL primary and a hot standby, against the
// same statements run straight on the database as the ceiling.
//
// Set-up: a throwaway primary (fsync on) and a standby made with pg_basebackup -R, two servers reading board
// pages from the standby, then --players device accounts made and signed in through the servers. Load: every
// connection is a closed loop over its own share of the players (so each saved game has one writer and every
// write names the version it replaces): sign-in, saved-game writes and reads, score posts and board pages, for
// --seconds. Afterwards every player's last accepted saved game is compared with what the database holds, every
// board's ranks with a recomputation, and every player's best score with the best they posted. Then the same mix,
// statement for statement (token checks included, as often as a server makes them), runs straight on the database from as many connections as the
// servers hold, for the same time: the ceiling.
//
// Options (before the Google Benchmark ones): --players=N (10000), --connections=N (300), --seconds=S (10),
// --server_threads=N (16 per server), --durable=0|1 (1: the primary syncs every commit to disk).
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/progress/SaveRecordCodec.h"
#include "server/Secrets.h"
#include "server/SessionCache.h"
#include "server/Statements.h"
#include "server/testkit/Base64.h"
#include "server/testkit/HttpClient.h"
#include "server/testkit/PgCluster.h"
#include "server/testkit/Player.h"
#include "server/testkit/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int players = 10000;
    int connections = 300;
    double seconds = 10;
    int serverThreads = 16;
    bool durable = true;
};
// Filled in by main before the benchmarks run and only read afterwards, so the load threads share
// it without a lock.
Options options;

const std::vector<std::string> BOARDS = {"voltrun.leaderboard.survival_level_1", "voltrun.leaderboard.survival_level_2",
                                         "voltrun.leaderboard.survival_level_3", "voltrun.leaderboard.survival_level_4"};

// What the load knows of one player: only its own connection touches it.
struct SimPlayer {
    // The account's token is replaced at each successful sign-in, and the calls that follow send
    // the new one.
    testkit::Player account;
    // The version the database gave to the last accepted saved game, sent as the base of the next
    // write. 0 means that no write has been accepted yet, and Verify relies on that meaning.
    std::int64_t version = 0;
    // The bytes that belong to version. The server loop changes the two together, so after a
    // refused write both still describe the last accepted one.
    std::vector<std::uint8_t> lastSave;
    // Best accepted score by board. A board without an accepted post has no entry and is not
    // compared.
    std::map<std::string, long long> best;
    /// When the direct loop last checked this player's token (it checks as often as a server does).
    std::int64_t tokenCheckedMs = 0;
};

// OPS is the number of operations and sizes the arrays of names, weights and counts, so it stays
// last, and the arrays keep the order of the enumerators.
enum Op { SIGN_IN, SAVE_WRITE, SAVE_READ, SCORE, BOARD, OPS };
const char* OP_NAMES[OPS] = {"sign-in", "save write", "save read", "score", "board page"};
// Out of 100 calls.
const int OP_WEIGHTS[OPS] = {5, 25, 25, 20, 25};

// Draws a number from 0 to 99 and takes the weights off it in turn until it falls below zero. With
// 42: minus 5 is 37, minus 25 is 12, minus 25 is -13, so the pick is SAVE_READ. The weights add up
// to 100, so the loop always finds an answer; the last return is there for the compiler.
Op PickOp(std::mt19937& random) {
    int r = static_cast<int>(random() % 100);
    for (int op = 0; op < OPS; ++op)
        if ((r -= OP_WEIGHTS[op]) < 0) return static_cast<Op>(op);
    return BOARD;
}

// A record with full tables whose saveAge and scrap count follow from age. The callers take age
// from a shared counter, so two writes do not carry the same content and Verify can tell the last
// accepted one from an earlier one.
DataObject Record(int age) {
    DataObject r;
    r.saveVersion = 3;
    r.saveAge = age;
    r.weaponUpgradeData = std::vector<WeaponUpgradeData>(3);
    r.levelsUnlocked = Int32Grid(6, 9, 1);
    r.skinsUnlocked = std::vector<std::int32_t>(7, 1);
    r.levelWinTypes = Int32Grid(6, 9, 0);
    r.survivalLevelData = std::vector<SurvivalLevelData>(4);
    r.totalScrapCount = age * 3;
    return r;
}

// Latencies of one run, merged from every connection.
struct Figures {
    std::vector<double> latencyMs;
    long long requests = 0;
    long long errors = 0;
    double seconds = 0;
    long long perOp[OPS] = {};
    std::string firstError;

    // Sorts in place, then takes the sample at position p times the count, rounded down and held
    // to the last index. With 5 samples, 0.5 gives 2.5 and so index 2, the median; 1.0 gives 5,
    // which is held to 4, the largest. No samples gives 0.
    double Percentile(double p) {
        if (latencyMs.empty()) return 0;
        std::sort(latencyMs.begin(), latencyMs.end());
        return latencyMs[std::min(latencyMs.size() - 1, static_cast<std::size_t>(p * latencyMs.size()))];
    }
    // Leaves seconds alone: the connections run side by side, so their times must not be added up.
    // The phase sets the elapsed time itself. The error kept is the first one met in the order of
    // merging, not in time.
    void Merge(Figures& other) {
        latencyMs.insert(latencyMs.end(), other.latencyMs.begin(), other.latencyMs.end());
        requests += other.requests;
        errors += other.errors;
        for (int i = 0; i < OPS; ++i) perOp[i] += other.perOp[i];
        if (firstError.empty()) firstError = other.firstError;
    }
    // Needs seconds to be set. The rate counts failed requests as well, so read it together with
    // the error figure.
    void Print(const char* what) {
        const double rps = requests / seconds;
        std::printf("%-18s %9.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  errors %lld of %lld\n", what, rps,
                    Percentile(0.50), Percentile(0.99), Percentile(1.0), errors, requests);
    }
};

// ------------------------------------------------------------------------------------------------- through the server

void ServerLoop(std::uint16_t port, std::vector<SimPlayer*> mine, Clock::time_point until, Figures& f, unsigned seed,
                std::atomic<int>& ageCounter) {
    // Each connection is one client with one call under way at a time; the next starts when the
    // last has been answered. The list of players must not be empty, since its size is the divisor
    // of the random pick.
    testkit::HttpClient client(port);
    std::mt19937 random(seed);
    // The deadline is looked at between calls, so a call begun just before it still runs to its
    // end and is counted.
    while (Clock::now() < until) {
        SimPlayer& p = *mine[random() % mine.size()];
        const Op op = PickOp(random);
        const std::string& board = BOARDS[random() % BOARDS.size()];
        bool ok = false;
        std::string what;
        std::vector<std::uint8_t> bytes;
        long long score = 0;
        // The time starts before the request is built, so a save write includes encoding the
        // record, and the JSON and Base64 work is part of the latency too.
        const auto start = Clock::now();
        try {
            testkit::HttpAnswer a;
            switch (op) {
            case SIGN_IN: {
                a = client.Call("POST", "/v1/sessions",
                                nlohmann::json{{"deviceId", p.account.deviceId}, {"secret", p.account.secret}});
                ok = a.status == 200;
                if (ok) p.account.token = a.json["token"];
                break;
            }
            case SAVE_WRITE: {
                bytes = SaveRecordCodec::Encode(Record(ageCounter++), "Assembly-CSharp");
                a = client.Call("PUT", "/v1/savedgames/PlayerData",
                                nlohmann::json{{"baseVersion", p.version}, {"data", testkit::ToBase64(bytes)},
                                               {"description", "Saved at: now"}, {"totalTimePlayedMs", 1000}},
                                p.account.token);
                ok = a.status == 200;
                // Version and bytes move on together, and only after a 200. The bytes can be moved
                // out here because the request that carried them is finished.
                if (ok) {
                    p.version = a.json["version"];
                    p.lastSave = std::move(bytes);
                }
                break;
            }
            case SAVE_READ:
                a = client.Call("GET", "/v1/savedgames/PlayerData", std::string(), p.account.token);
                // This connection is the player's only writer and has no write under way, so a
                // good read has to show exactly the version it last had accepted.
                ok = a.status == 200 && a.json["version"] == p.version;
                break;
            case SCORE:
                score = static_cast<long long>(random() % 100000);
                a = client.Call("POST", "/v1/leaderboards/" + board + "/scores", nlohmann::json{{"score", score}},
                                p.account.token);
                ok = a.status == 200;
                // Keeps the highest accepted score, as the board should: posts of 40, 90 and 70
                // leave 90.
                if (ok) p.best[board] = std::max(p.best.count(board) ? p.best[board] : 0, score);
                break;
            case BOARD:
                a = client.Call("GET", "/v1/leaderboards/" + board + "?top=10", std::string(), p.account.token);
                ok = a.status == 200;
                break;
            // PickOp does not return OPS; the case is there so that the switch names every
            // enumerator.
            case OPS:
                break;
            }
            if (!ok) what = std::string(OP_NAMES[op]) + ": " + std::to_string(a.status) + " " + a.body.substr(0, 200);
        } catch (const std::exception& e) {
            what = std::string(OP_NAMES[op]) + ": " + e.what();
        }
        // Failed calls are timed and counted too, so a slow failure shows in the percentiles
        // instead of vanishing from them.
        f.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++f.requests;
        ++f.perOp[op];
        if (!ok) {
            ++f.errors;
            if (f.firstError.empty()) f.firstError = what;
        }
    }
}

// --------------------------------------------------------------------------------------- straight on the database

struct DirectConnection {
    pqxx::connection primary;
    pqxx::connection standby;
    // Prepared statements belong to the connection they were made on, so both connections need
    // them before the loop can call any by name.
    DirectConnection(const std::string& p, const std::string& s) : primary(p), standby(s) {
        server::Statements::PrepareAll(primary);
        server::Statements::PrepareAll(standby);
    }
};

// Wall-clock time, since these values are stored in the database and compared there with those of
// other processes. Latencies use the steady clock instead.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

pqxx::binarystring Bytes(const std::vector<std::uint8_t>& v) { return pqxx::binarystring(v.data(), v.size()); }

// The statements each call makes in the server, in the same transactions, without HTTP and JSON.
void DirectLoop(const std::string& primaryUrl, const std::string& standbyUrl, std::vector<SimPlayer*> mine,
                Clock::time_point until, Figures& f, unsigned seed, std::atomic<int>& ageCounter) {
    DirectConnection c(primaryUrl, standbyUrl);
    std::mt19937 random(seed);
    // Returns the player's id. Within RECHECK_MS of the last check it answers from the id already
    // held and asks the database nothing; otherwise it runs the lookup by token hash and throws if
    // no session matches. The save, score and board cases go through it, while sign-in does not.
    const auto tokenCheck = [&](SimPlayer& p) -> std::int64_t {
        if (NowMs() - p.tokenCheckedMs < server::SessionCache::RECHECK_MS) return std::stoll(p.account.playerId);
        p.tokenCheckedMs = NowMs();
        // A pqxx connection allows one transaction object at a time. This one closes when the
        // lambda returns, so callers must run the check before they open their own on the primary.
        pqxx::nontransaction tx(c.primary);
        const std::vector<std::uint8_t> h = server::Secrets::TokenHash(p.account.token);
        const pqxx::result r = tx.exec_prepared("session_player", Bytes(h), NowMs());
        if (r.empty()) throw std::runtime_error("token refused");
        return r[0][0].as<std::int64_t>();
    };
    while (Clock::now() < until) {
        SimPlayer& p = *mine[random() % mine.size()];
        const Op op = PickOp(random);
        const std::string& board = BOARDS[random() % BOARDS.size()];
        const auto start = Clock::now();
        bool ok = true;
        try {
            switch (op) {
            case SIGN_IN: {
                pqxx::nontransaction tx(c.primary);
                const pqxx::result a = tx.exec_prepared("account_by_device", p.account.deviceId);
                // The salt is needed for the hash below, whose result is dropped: hashing the
                // secret is part of what a sign-in costs, and it is done here to spend the same
                // processor time.
                const pqxx::binarystring salt(a[0][1]);
                (void)server::Secrets::SecretHash(p.account.secret,
                                                  std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()));
                const std::string token = server::Secrets::NewToken();
                // Only the hash of the token is stored. The session runs out 3600000 ms, one hour,
                // after now.
                tx.exec_prepared("session_create", Bytes(server::Secrets::TokenHash(token)), a[0][0].as<std::int64_t>(),
                                 NowMs() + 3600000);
                tx.commit();
                p.account.token = token;
                // Forgets the last check, so the player's next call looks up the new token instead
                // of resting on the check of the old one.
                p.tokenCheckedMs = 0;
                break;
            }
            case SAVE_WRITE: {
                const std::int64_t player = tokenCheck(p);
                // Encoding, and the decoding after it, happen before the transaction is opened, so
                // the database is not kept waiting on them.
                const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(Record(ageCounter++), "Assembly-CSharp");
                (void)SaveRecordCodec::Decode(bytes);
                pqxx::nontransaction tx(c.primary);
                const pqxx::result r = tx.exec_prepared("save_update", player, "PlayerData", p.version, Bytes(bytes),
                                                        "Saved at: now", NowMs(), 1000);
                tx.commit();
                // The update names the version it replaces; no row back means that version was not
                // the current one, which counts as an error. Just the version is carried forward
                // here, not lastSave, so the stored bytes no longer match the player's notes once
                // this loop has run.
                ok = !r.empty();
                if (ok) p.version = r[0][0].as<std::int64_t>();
                break;
            }
            case SAVE_READ: {
                const std::int64_t player = tokenCheck(p);
                pqxx::nontransaction tx(c.primary);
                ok = !tx.exec_prepared("save_get", player, "PlayerData").empty();
                break;
            }
            case SCORE: {
                const std::int64_t player = tokenCheck(p);
                pqxx::nontransaction tx(c.primary);
                // The score is not noted in best, which is another reason why the check of the
                // boards comes before this phase.
                tx.exec_prepared("score_post", board, player, static_cast<long long>(random() % 100000), NowMs());
                tx.exec_prepared("score_entry", board, player);
                tx.commit();
                break;
            }
            case BOARD: {
                const std::int64_t player = tokenCheck(p);
                {
                    pqxx::nontransaction tx(c.standby);
                    // The page itself comes from the standby, as in the servers, and the player's
                    // own entry from the primary after it.
                    tx.exec_prepared("board_page", board, 10);
                }
                pqxx::nontransaction tx(c.primary);
                tx.exec_prepared("score_entry", board, player);
                break;
            }
            case OPS:
                break;
            }
        } catch (const std::exception& e) {
            ok = false;
            if (f.firstError.empty()) f.firstError = std::string(OP_NAMES[op]) + ": " + e.what();
        }
        f.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++f.requests;
        ++f.perOp[op];
        if (!ok) ++f.errors;
    }
}

// ----------------------------------------------------------------------------------------------------- checks

// Every player's last accepted saved game is what the database holds; every board's order is the recomputed one;
// every player's best is the best they posted. Returns the number of faults (each printed, up to a few).
long long Verify(const std::string& url, const std::vector<SimPlayer>& players) {
    // Meant for the primary's address, at a time when no load is running: the separate queries are
    // compared with one another and with the players' notes, and a write between them would look
    // like a fault.
    pqxx::connection c(url);
    server::Statements::PrepareAll(c);
    pqxx::work tx(c);
    long long faults = 0;
    // Counts all faults but prints the first five, so one broad failure does not flood the output.
    const auto fault = [&](const std::string& what) {
        if (++faults <= 5) std::printf("  FAULT: %s\n", what.c_str());
    };
    // By player id: the stored version and the raw bytes of the saved game.
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> saves;
    for (const pqxx::row& r : tx.exec("SELECT player_id, version, data FROM saved_games WHERE name = 'PlayerData'")) {
        const pqxx::binarystring b(r[2]);
        saves[r[0].as<std::int64_t>()] = {r[1].as<std::int64_t>(), b.str()};
    }
    // Best score by board and then by player id, filled from the same rows that the ranks are
    // checked on.
    std::map<std::string, std::map<std::int64_t, long long>> bests;
    for (const std::string& board : BOARDS) {
        // The board in its stored order, and the same rows sorted here by the stated rule.
        struct Row {
            long long score, reached;
            std::int64_t player;
            long long rank;
        };
        std::vector<Row> rows;
        for (const pqxx::row& r : tx.exec_params(
                 "SELECT score, reached_ms, player_id, row_number() OVER (ORDER BY score DESC, reached_ms, player_id)"
                 " FROM board_scores WHERE board_id = $1", board))
            rows.push_back({r[0].as<long long>(), r[1].as<long long>(), r[2].as<std::int64_t>(), r[3].as<long long>()});
        std::vector<Row> sorted = rows;
        // The scores are swapped between the two sides, which puts the higher one first; the time
        // reached and the player id are not, so the earlier and then the lower comes first. Scores
        // of 900 reached at 10, 900 reached at 5 and 700 come out as 900 at 5, 900 at 10, 700. The
        // player id settles full ties, so there is one right order.
        std::sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) {
            return std::tie(b.score, a.reached, a.player) < std::tie(a.score, b.reached, b.player);
        });
        std::map<std::int64_t, long long> rankOf;
        for (const Row& r : rows) rankOf[r.player] = r.rank;
        // Position i in the sorted list must have rank i + 1. The database uses row_number, which
        // gives tied scores different ranks, so this holds for ties as well.
        for (std::size_t i = 0; i < sorted.size(); ++i)
            if (rankOf[sorted[i].player] != static_cast<long long>(i + 1))
                fault(board + ": player " + std::to_string(sorted[i].player) + " ranked " +
                      std::to_string(rankOf[sorted[i].player]) + ", expected " + std::to_string(i + 1));
        // The server's own rank statement agrees for a sample of players.
        for (std::size_t i = 0; i < sorted.size(); i += std::max<std::size_t>(1, sorted.size() / 50)) {
            // The step is a fiftieth of the board, at least 1: with 10000 rows every 200th is
            // asked for, 50 in all, and with 30 rows each one is. Column 3 of the statement is the
            // rank.
            const pqxx::result e = tx.exec_prepared("score_entry", board, sorted[i].player);
            if (e.empty() || e[0][3].as<long long>() != static_cast<long long>(i + 1))
                fault(board + ": the rank statement gives player " + std::to_string(sorted[i].player) + " the wrong rank");
        }
        for (const Row& r : rows) bests[board][r.player] = r.score;
    }
    for (const SimPlayer& p : players) {
        const std::int64_t id = std::stoll(p.account.playerId);
        const auto s = saves.find(id);
        // Without an accepted write there must be no row at all. Otherwise the row has to exist
        // with the same version and the very same bytes.
        if (p.version == 0) {
            if (s != saves.end()) fault("player " + p.account.playerId + " has a saved game never accepted");
        } else if (s == saves.end() || s->second.first != p.version ||
                   s->second.second != std::string(p.lastSave.begin(), p.lastSave.end())) {
            fault("player " + p.account.playerId + ": the database holds another saved game than the last accepted");
        }
        // Looks at boards where this player had a post accepted. A missing row reads as 0 through
        // the map and so differs from any positive best.
        for (const auto& [board, best] : p.best)
            if (bests[board][id] != best)
                fault("player " + p.account.playerId + " on " + board + ": best " + std::to_string(bests[board][id]) +
                      ", posted " + std::to_string(best));
    }
    return faults;
}

// --------------------------------------------------------------------------------------------------------- run

void BM_ServerUnderLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::printf("\nsetting up: primary + standby, two servers, %d players, %d connections, %.0f s per phase\n",
                    options.players, options.connections, options.seconds);
        // Databases, then servers: the locals are destroyed in reverse order, so the servers are
        // gone before the databases they are connected to.
        auto primary = testkit::PgCluster::Start({.durable = options.durable});
        auto standby = primary->StartStandby();
        const std::vector<std::string> serverArgs = {"--standby-url", standby->Url(), "--threads",
                                                     std::to_string(options.serverThreads), "--standby-max-lag-ms",
                                                     "2000"};
        testkit::ServerProcess a(primary->Url(), serverArgs);
        testkit::ServerProcess b(primary->Url(), serverArgs);
        // Threads pick a server by the parity of their number, which splits clients evenly between
        // the two.
        const std::uint16_t ports[2] = {a.Port(), b.Port()};

        // Accounts, made and signed in through the servers; each player gets its first saved game.
        std::vector<SimPlayer> players(static_cast<std::size_t>(options.players));
        // Shared by the first writes and both phases and never reset, so record ages do not repeat
        // within an iteration.
        std::atomic<int> ageCounter{1};
        {
            std::vector<std::thread> makers;
            const int makersCount = 64;
            std::atomic<long long> failures{0};
            for (int t = 0; t < makersCount; ++t)
                makers.emplace_back([&, t] {
                    testkit::HttpClient client(ports[t % 2]);
                    // Thread t takes players t, t + 64, t + 128 and so on. No two threads touch
                    // the same player, so the vector needs no lock.
                    for (std::size_t i = static_cast<std::size_t>(t); i < players.size(); i += makersCount) {
                        try {
                            players[i].account = testkit::Player::Create(client, "P" + std::to_string(i));
                        } catch (const std::exception& e) {
                            // An exception must not leave a thread function, as that would end the
                            // program; the failure is counted and the thread goes on to its next
                            // player.
                            ++failures;
                        }
                    }
                });
            for (std::thread& t : makers) t.join();
            if (failures) std::printf("  %lld accounts could not be made\n", failures.load());
        }

        // Runs one phase of load and returns its merged figures. The players carry over from one
        // phase to the next, so the direct phase starts from the versions and tokens that the
        // server phase left.
        const auto runPhase = [&](bool direct) {
            Figures total;
            // Through the servers there is one thread per client connection; directly there are as
            // many as the two servers have threads together, 32 by default. Each thread writes to
            // its own Figures, so nothing is locked while the load runs.
            std::vector<Figures> figures(static_cast<std::size_t>(direct ? 2 * options.serverThreads : options.connections));
            std::vector<std::vector<SimPlayer*>> shares(figures.size());
            // Deals the players out in turn: 10000 over 300 connections gives the first 100 shares
            // 34 players and the others 33. The pointers stay valid because the players vector is
            // not resized after it is made.
            for (std::size_t i = 0; i < players.size(); ++i) shares[i % shares.size()].push_back(&players[i]);
            const auto start = Clock::now();
            // One deadline for all threads, fixed before any of them starts, so those started
            // later do not run on past the others.
            const auto until = start + std::chrono::milliseconds(static_cast<int>(options.seconds * 1000));
            std::vector<std::thread> threads;
            for (std::size_t t = 0; t < figures.size(); ++t)
                threads.emplace_back([&, t] {
                    // Room for 16384 samples up front, so that growing the list does not disturb
                    // the calls in most runs.
                    figures[t].latencyMs.reserve(1 << 14);
                    if (direct)
                        DirectLoop(primary->Url(), standby->Url(), shares[t], until, figures[t], static_cast<unsigned>(t), ageCounter);
                    else
                        ServerLoop(ports[t % 2], shares[t], until, figures[t], static_cast<unsigned>(t), ageCounter);
                });
            for (std::thread& t : threads) t.join();
            // The time that really passed, taken after the last thread has ended. Calls that
            // overran the deadline are in the request count, so their time has to be in the
            // divisor.
            total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            for (Figures& f : figures) total.Merge(f);
            return total;
        };

        // A first write for everyone, so that the load's saved-game writes all replace a version.
        {
            std::vector<std::thread> writers;
            for (int t = 0; t < 64; ++t)
                writers.emplace_back([&, t] {
                    testkit::HttpClient client(ports[t % 2]);
                    for (std::size_t i = static_cast<std::size_t>(t); i < players.size(); i += 64) {
                        SimPlayer& p = players[i];
                        std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(Record(ageCounter++), "Assembly-CSharp");
                        // Base version 0 stands for a player without a saved game. The answer's
                        // version is what the first write of the load will name; if the write is
                        // refused, the player stays at 0.
                        const auto ans = client.Call("PUT", "/v1/savedgames/PlayerData",
                                                     nlohmann::json{{"baseVersion", 0}, {"data", testkit::ToBase64(bytes)},
                                                                    {"description", "first"}, {"totalTimePlayedMs", 0}},
                                                     p.account.token);
                        if (ans.status == 200) {
                            p.version = ans.json["version"];
                            p.lastSave = std::move(bytes);
                        }
                    }
                });
            for (std::thread& t : writers) t.join();
        }

        Figures viaServer = runPhase(false);
        // Board pages went to the standby: ask the servers where they read from now.
        testkit::HttpClient probe(ports[0]);
        const auto page = probe.Call("GET", "/v1/leaderboards/" + BOARDS[0], std::string(), players[0].account.token);
        // A question mark in the printout means that the answer did not carry the header; likewise
        // -1 below means that the health answer had no standby count. Only the first server is
        // asked.
        const std::string readFrom = page.headers.count("X-Voltrun-Read-From") ? page.headers.at("X-Voltrun-Read-From") : "?";
        const int standbysInUse = probe.Call("GET", "/healthz").json.value("standbys", -1);
        // Must stay between the two phases. The direct loop moves versions on and posts scores
        // without updating lastSave and best, so the same check after it would report differences
        // that are no faults of the servers.
        const long long faults = Verify(primary->Url(), players);
        Figures direct = runPhase(true);

        std::printf("\n%-18s %s\n", "", "mix: 5% sign-in, 25% save write, 25% save read, 20% score, 25% board page");
        viaServer.Print("through servers");
        direct.Print("database directly");
        // Both rates use their own phase's elapsed time: 6000 a second through the servers against
        // 10000 directly prints as 60%.
        std::printf("%-18s %.0f%% of the database's own rate (goal >= 50%%), p99 %.2f ms (goal < 50 ms)\n", "ratio",
                    100.0 * (viaServer.requests / viaServer.seconds) / (direct.requests / direct.seconds),
                    viaServer.Percentile(0.99));
        std::printf("%-18s board pages read from the %s (%d standby in use); after the run: %lld faults in saved "
                    "games and boards\n",
                    "checks", readFrom.c_str(), standbysInUse, faults);
        if (!viaServer.firstError.empty()) std::printf("  first server error: %s\n", viaServer.firstError.c_str());
        if (!direct.firstError.empty()) std::printf("  first direct error: %s\n", direct.firstError.c_str());

        state.counters["server_rps"] = viaServer.requests / viaServer.seconds;
        state.counters["direct_rps"] = direct.requests / direct.seconds;
        state.counters["ratio_pct"] = 100.0 * (viaServer.requests / viaServer.seconds) / (direct.requests / direct.seconds);
        state.counters["p50_ms"] = viaServer.Percentile(0.5);
        state.counters["p99_ms"] = viaServer.Percentile(0.99);
        state.counters["max_ms"] = viaServer.Percentile(1.0);
        state.counters["errors"] = static_cast<double>(viaServer.errors);
        state.counters["faults"] = static_cast<double>(faults);
        // 1 only when the probe named the standby; an absent header counts as 0.
        state.counters["standby_reads"] = readFrom == "standby" ? 1 : 0;
        // Errors through the servers or faults in the data fail the benchmark. Missing the goals
        // for rate or p99, or errors in the direct phase, is printed but does not.
        if (faults > 0 || viaServer.errors > 0) state.SkipWithError("errors or faults under load");
    }
}
// One iteration sets up the whole cluster and runs both phases, so it is not repeated.
BENCHMARK(BM_ServerUnderLoad)->Iterations(1)->Unit(benchmark::kSecond);

// Matches the whole name followed by an equals sign: --players=500 yields 500, while --players 500
// and --players_max=500 are left for others. Text that is not a number reads as 0, which the
// caller's limits then raise to the least allowed value where there is one.
bool TakeOption(const char* arg, const char* name, double& value) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    value = std::atof(arg + n + 1);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before anything that hashes secrets or makes tokens; if it fails, nothing is run.
    if (!server::Secrets::Init()) return 1;
    // Collects what is not an option of this program, the program name included, since Google
    // Benchmark expects a normal argument list with the name in front.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        double v = 0;
        if (TakeOption(argv[i], "--players", v)) options.players = std::max(1, static_cast<int>(v));
        else if (TakeOption(argv[i], "--connections", v)) options.connections = std::max(1, static_cast<int>(v));
        else if (TakeOption(argv[i], "--seconds", v)) options.seconds = std::clamp(v, 0.5, 600.0);
        else if (TakeOption(argv[i], "--server_threads", v)) options.serverThreads = std::max(1, static_cast<int>(v));
        else if (TakeOption(argv[i], "--durable", v)) options.durable = v != 0;
        else rest.push_back(argv[i]);
    }
    // Initialize takes the count by pointer because it removes the flags it recognises from the
    // list.
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
