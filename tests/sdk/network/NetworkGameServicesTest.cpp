/*
 * Runs the networked client services against a real server process over loopback HTTP, and in two
 * tests reads the stored rows from the database as well. A Machine plays the part of one
 * installation with its own data folder. The fixture's helpers start an asynchronous call, step
 * the test world until the callback has fired, and return the answer as a plain value, so tests
 * read in sequence. Identity and unsent writes live in files in the folder: copying the account
 * file makes a second machine the same player, and reopening a folder carries on with its queue.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include "game/progress/DataObject.h"
#include "game/progress/SaveRecordCodec.h"
#include "sdk/DeviceAccount.h"
#include "sdk/NetworkAnalytics.h"
#include "sdk/NetworkGameServices.h"
#include "sdk/ServerConnection.h"
#include "sdk/ServiceOutbox.h"
#include "server/testkit/PgCluster.h"
#include "server/testkit/ServerProcess.h"
#include "tests/support/LoopbackRelay.h"
#include "tests/support/ServerSuite.h"
#include "tests/support/TestWorld.h"

using namespace sdk;
using Status = SavedGameRequestStatus;

namespace {

const std::string BOARD = "voltrun.leaderboard.survival_level_1";
const std::string WELCOME = "voltrun.achievement.welcome_to_voltrun";

// A real save record with the given age: the server takes only what the game's decoder reads.
std::vector<std::uint8_t> Record(int saveAge) {
    // Equal ages give equal bytes, so tests compare what they read back directly with another call
    // of Record. The age also feeds the scrap count: Record(3) holds 13 scrap and Record(5) holds
    // 15, which keeps records of different ages distinct.
    DataObject r;
    r.saveVersion = 3;
    r.saveAge = saveAge;
    r.weaponUpgradeData = std::vector<WeaponUpgradeData>(3);
    r.levelsUnlocked = Int32Grid(6, 9, 0);
    r.skinsUnlocked = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0};
    r.levelWinTypes = Int32Grid(6, 9, 3);
    r.survivalLevelData = std::vector<SurvivalLevelData>(4);
    r.totalScrapCount = 10 + saveAge;
    return SaveRecordCodec::Encode(r, "Assembly-CSharp");
}

/// One machine's game: its data folder, its link to the server and its networked services.
struct Machine {
    std::filesystem::path folder;
    // The services below are built on a reference to this link, so it has to be created before
    // them and outlive them.
    std::unique_ptr<ServerConnection> link;
    std::unique_ptr<NetworkGameServices> games;
    std::unique_ptr<NetworkAnalytics> analytics;

    // The address is fixed here for the machine's whole life. A test that restarts its server on
    // another port therefore has to put a relay in between instead of changing the machine.
    Machine(engine::Engine& world, std::uint16_t port, std::filesystem::path dir) : folder(std::move(dir)) {
        std::filesystem::create_directories(folder);
        ServerConnection::Options o;
        o.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        o.accountFile = folder / DeviceAccount::FILE_NAME;
        // The test that fills a queue by hand writes to this same file name in the machine's
        // folder, so the two must be changed together.
        o.outboxFile = folder / "services-queue.json";
        // Retry waits between 50 and 200 ms let a queue drain soon after a server returns, well
        // inside the 15 seconds WaitFor allows by default.
        o.retryMinSeconds = 0.05;
        o.retryMaxSeconds = 0.2;
        o.eventBatchSeconds = 0.0;
        link = std::make_unique<ServerConnection>(world, o);
        games = std::make_unique<NetworkGameServices>(world, *link);
        analytics = std::make_unique<NetworkAnalytics>(world, *link, folder);
    }
    // Analytics and games go first because both were given a reference to the link. Spelling the
    // order out keeps it right even if the members are rearranged.
    ~Machine() {
        analytics.reset();
        games.reset();
        link.reset();
    }
};

class NetworkGameServicesTest : public voltrun::ServerSuite<> {
  protected:
    // Machines hold on to this world, so tests keep them as locals of the test body, which are
    // destroyed before the fixture's members.
    voltrun::TestWorld tw;

    // Port 0 stands for the suite's shared server; tests that stop or configure a server pass the
    // port of their own process or relay. The name picks the folder, so using a name twice in one
    // test reopens the same account and queue.
    std::unique_ptr<Machine> NewMachine(const std::string& name, std::uint16_t port = 0) {
        return std::make_unique<Machine>(tw.world(), port ? port : server_->Port(), tw.dataDir() / name);
    }
    // Call this before building the machine that uses the target folder, so that it starts with
    // the copied account. copy_file throws if the target already has an account file.
    static void CopyAccount(const Machine& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(from.folder / DeviceAccount::FILE_NAME, to / DeviceAccount::FILE_NAME);
    }

    // Network answers take real time.
    template <class Pred> bool WaitFor(Pred done, double seconds = 15.0) { return tw.StepUntilReal(done, seconds); }

    // The ASSERT macros need a void function and leave just this helper when they fail, so the
    // calling test still runs on after a failed sign-in.
    void SignIn(Machine& m) {
        ASSERT_TRUE(m.games->Activate({}).ok());
        std::optional<SignInStatus> status;
        ASSERT_TRUE(m.games->Authenticate([&](SignInStatus s) { status = s; }).ok());
        ASSERT_TRUE(WaitFor([&] { return status.has_value(); }));
        ASSERT_EQ(*status, SignInStatus::Success);
    }
    // If no answer comes in time, the expectation records the failure and the caller gets
    // InternalError with empty metadata, so it can go on without touching an empty optional.
    std::pair<Status, SavedGameMetadata> Open(Machine& m) {
        std::optional<std::pair<Status, SavedGameMetadata>> answer;
        m.games->OpenWithAutomaticConflictResolution("PlayerData", DataSource::ReadCacheOrNetwork,
                                                     ConflictResolutionStrategy::UseOriginal,
                                                     [&](Status s, const SavedGameMetadata& g) { answer.emplace(s, g); });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(std::make_pair(Status::InternalError, SavedGameMetadata{}));
    }
    // The game argument must come from an earlier Open. Keeping the two steps apart lets a test
    // hold metadata from several opens before it commits the first.
    Status Commit(Machine& m, const SavedGameMetadata& game, const std::vector<std::uint8_t>& bytes) {
        std::optional<Status> answer;
        SavedGameMetadataUpdate update;
        update.description = "Saved at: now";
        m.games->CommitUpdate(game, update, bytes, [&](Status s, const SavedGameMetadata&) { answer = s; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(Status::InternalError);
    }
    // The game's cloud write: open, then commit.
    Status Write(Machine& m, const std::vector<std::uint8_t>& bytes) {
        // A failed open is returned as it is and nothing is committed, so the status a test sees
        // may come from either step.
        auto [status, game] = Open(m);
        return status == Status::Success ? Commit(m, game, bytes) : status;
    }
    // The game's cloud read: open, then read.
    std::pair<Status, std::vector<std::uint8_t>> Read(Machine& m) {
        auto [status, game] = Open(m);
        if (status != Status::Success) return {status, {}};
        std::optional<std::pair<Status, std::vector<std::uint8_t>>> answer;
        m.games->ReadBinaryData(game, [&](Status s, const std::vector<std::uint8_t>& b) { answer.emplace(s, b); });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(std::make_pair(Status::InternalError, std::vector<std::uint8_t>{}));
    }
    // Unlike the other helpers, this one does not record a timeout itself. It returns an empty
    // optional, which equals neither true nor false, so the caller's EXPECT_EQ fails in both
    // directions.
    std::optional<bool> Report(Machine& m, std::int64_t score) {
        std::optional<bool> answer;
        m.games->ReportScore(score, BOARD, [&](bool ok) { answer = ok; });
        WaitFor([&] { return answer.has_value(); });
        return answer;
    }
    LeaderboardScoreData Board(Machine& m) {
        std::optional<LeaderboardScoreData> answer;
        m.games->LoadScores(BOARD, 10, [&](const LeaderboardScoreData& d) { answer = d; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(LeaderboardScoreData{});
    }
    std::vector<Achievement> Achievements(Machine& m) {
        std::optional<std::vector<Achievement>> answer;
        m.games->LoadAchievements([&](const std::vector<Achievement>& list) { answer = list; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(std::vector<Achievement>{});
    }
};


} // namespace

TEST_F(NetworkGameServicesTest, ASavedGameFollowsTheAccountToAnotherDataFolder) {
    auto first = NewMachine("first");
    SignIn(*first);
    auto [status, bytes] = Read(*first);
    ASSERT_EQ(status, Status::Success);
    EXPECT_TRUE(bytes.empty()) << "a new player's cloud copy is empty";
    ASSERT_EQ(Write(*first, Record(3)), Status::Success);
    // The first stored copy gets version 1, one above the 0 of a player who has saved nothing.
    EXPECT_EQ(first->games->SeenVersion("PlayerData"), 1);

    // The account file is all that the second folder receives, so the record read there can only
    // have come from the server.
    CopyAccount(*first, tw.dataDir() / "second");
    auto second = NewMachine("second");
    SignIn(*second);
    EXPECT_EQ(second->games->LocalPlayerId(), first->games->LocalPlayerId());
    auto [readStatus, read] = Read(*second);
    ASSERT_EQ(readStatus, Status::Success);
    EXPECT_EQ(read, Record(3));
    auto [openStatus, meta] = Open(*second);
    EXPECT_EQ(meta.description, "Saved at: now");
    EXPECT_EQ(meta.length, Record(3).size());
}

// Two machines share one account and take turns writing. Write opens the game before it commits
// and is still expected to be refused, so opening alone does not count as having seen the server's
// copy; Read does.
TEST_F(NetworkGameServicesTest, AWriteOverAVersionTheGameHasNotSeenIsRefusedUntilTheGameHasReadIt) {
    auto a = NewMachine("a");
    SignIn(*a);
    CopyAccount(*a, tw.dataDir() / "b");
    auto b = NewMachine("b");
    SignIn(*b);
    ASSERT_EQ(Read(*a).first, Status::Success);
    ASSERT_EQ(Read(*b).first, Status::Success);

    ASSERT_EQ(Write(*a, Record(5)), Status::Success);
    // b still holds the version both read: its write would bury a's progress.
    EXPECT_EQ(Write(*b, Record(4)), Status::InternalError);
    EXPECT_EQ(Read(*a).second, Record(5)) << "nothing was overwritten";
    // Reading hands b the server's copy; from then on b's writes land again.
    EXPECT_EQ(Read(*b).second, Record(5));
    EXPECT_EQ(Write(*b, Record(6)), Status::Success);
    // a has not seen b's copy: now its write is the one refused.
    EXPECT_EQ(Write(*a, Record(7)), Status::InternalError);
    EXPECT_EQ(Read(*a).second, Record(6));

    // Two writes of one game close together are both applied, in order.
    auto [s1, g1] = Open(*a);
    // Both opens happen before either commit, so g2 dates from before Record(8) was stored. Its
    // commit must still land, because the write in between was this machine's own and not one it
    // had missed.
    auto [s2, g2] = Open(*a);
    ASSERT_EQ(s1, Status::Success);
    ASSERT_EQ(s2, Status::Success);
    EXPECT_EQ(Commit(*a, g1, Record(8)), Status::Success);
    EXPECT_EQ(Commit(*a, g2, Record(9)), Status::Success);
    EXPECT_EQ(Read(*b).second, Record(9));
}

TEST_F(NetworkGameServicesTest, TwoAccountsShareABoardWithTheirRanks) {
    auto ann = NewMachine("ann");
    auto bob = NewMachine("bob");
    SignIn(*ann);
    SignIn(*bob);
    EXPECT_NE(ann->games->LocalPlayerId(), bob->games->LocalPlayerId());
    const LeaderboardScoreData before = Board(*ann);
    ASSERT_TRUE(before.valid);
    // Other players may already be on the board, so the expected total is counted from here:
    // others + 2 once Ann and Bob have posted.
    const int others = before.totalPlayers.value_or(0);

    EXPECT_EQ(Report(*ann, 500), true);
    EXPECT_EQ(Report(*bob, 90000000), true);
    EXPECT_EQ(Report(*ann, 300), true) << "a lower score is taken and changes nothing";
    EXPECT_EQ(Report(*ann, NetworkGameServices::MAX_SCORE + 1), false) << "refused before it is queued";

    const LeaderboardScoreData board = Board(*ann);
    ASSERT_TRUE(board.valid);
    EXPECT_EQ(board.totalPlayers, others + 2);
    ASSERT_TRUE(board.playerScore);
    // Ann posted 500 and then 300, so her best stays 500.
    EXPECT_EQ(board.playerScore->value, 500);
    EXPECT_EQ(board.playerScore->playerId, ann->games->LocalPlayerId());
    ASSERT_FALSE(board.scores.empty());
    EXPECT_EQ(board.scores[0].playerId, bob->games->LocalPlayerId());
    EXPECT_EQ(board.scores[0].rank, 1);
    const LeaderboardScoreData seenByBob = Board(*bob);
    ASSERT_TRUE(seenByBob.playerScore);
    EXPECT_EQ(seenByBob.playerScore->rank, 1);
    // Ann's exact rank is left open, since players already on the board may stand between her 500
    // and Bob's 90000000. What must hold is that Bob ranks ahead.
    EXPECT_LT(seenByBob.playerScore->rank, board.playerScore->rank);
}

TEST_F(NetworkGameServicesTest, AnExpiredSessionIsRenewedAndTheCallRepeated) {
    // A separate server is needed for the one-second token life; it uses the same database as the
    // shared one.
    testkit::ServerProcess brief(cluster_->Url(), {"--threads", "2", "--token-ttl", "1"});
    auto m = NewMachine("expiry", brief.Port());
    SignIn(*m);
    // 1.6 seconds is longer than the token lives, so the next call goes out with an expired one.
    // There is no second SignIn here: the client has to renew the session by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_TRUE(Board(*m).valid);
    ASSERT_EQ(Read(*m).first, Status::Success);
    EXPECT_EQ(Write(*m, Record(1)), Status::Success);
}

TEST_F(NetworkGameServicesTest, TheGameGoesOnWhileTheServerIsAwayAndCatchesUpWhenItIsBack) {
    auto server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    // The machine keeps talking to the relay's port while the server behind it is stopped and
    // replaced, possibly on another port. SetTarget then points the relay at the new one.
    voltrun::LoopbackRelay address(server->Port());
    auto m = NewMachine("away", address.Port());
    SignIn(*m);
    m->games->DefineAchievement({WELCOME, "Welcome to Voltrun", "", 0, false});
    ASSERT_EQ(Read(*m).first, Status::Success);

    server->Stop();
    // Every call answers as a failed call does, promptly, and the player stays signed in.
    EXPECT_EQ(Report(*m, 4321), false);
    std::optional<bool> unlocked;
    m->games->UnlockAchievement(WELCOME, [&](bool ok) { unlocked = ok; });
    ASSERT_TRUE(WaitFor([&] { return unlocked.has_value(); }));
    EXPECT_FALSE(*unlocked);
    for (int i = 0; i < 3; ++i) m->analytics->LogEvent("level_up", "level", i + 2);
    EXPECT_EQ(Open(*m).first, Status::TimeoutError);
    EXPECT_FALSE(Board(*m).valid);
    EXPECT_TRUE(m->games->IsAuthenticated());
    // Five writes wait: one score, one unlock and three events. The failed open and board load are
    // reads and leave nothing in the queue.
    ASSERT_TRUE(WaitFor([&] { return m->link->queuedWrites() == 5; }));

    server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    address.SetTarget(server->Port());
    // The checks below have to wait for the empty queue, or they could look at the board before
    // the score has arrived.
    ASSERT_TRUE(WaitFor([&] { return m->link->queuedWrites() == 0; })) << "the queue is sent once the server is back";

    const LeaderboardScoreData board = Board(*m);
    ASSERT_TRUE(board.playerScore);
    EXPECT_EQ(board.playerScore->value, 4321);
    bool welcome = false;
    for (const Achievement& a : Achievements(*m)) welcome = welcome || (a.id == WELCOME && a.isUnlocked);
    EXPECT_TRUE(welcome);
    pqxx::connection db(cluster_->Url());
    pqxx::work tx(db);
    const auto rows = tx.exec_params("SELECT count(*) FROM analytics_events WHERE player_id = $1 AND name = 'level_up'",
                                     std::stoll(m->games->LocalPlayerId()));
    // Exactly three rows, one for each logged event, also shows that the retries stored none of
    // them twice.
    EXPECT_EQ(rows[0][0].as<int>(), 3);
    EXPECT_EQ(Write(*m, Record(2)), Status::Success) << "the next save point writes again";
}

TEST_F(NetworkGameServicesTest, WritesQueuedWhenTheGameQuitsAreSentByTheNextRun) {
    auto server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    voltrun::LoopbackRelay address(server->Port());
    std::string playerId;
    {
        auto m = NewMachine("quits", address.Port());
        SignIn(*m);
        // Kept outside the block because the machine is gone when the next run's board entry is
        // compared with it.
        playerId = m->games->LocalPlayerId();
        server->Stop();
        EXPECT_EQ(Report(*m, 777), false);
    } // the game quits with the score still queued
    server = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "2"});
    address.SetTarget(server->Port());
    // The same name opens the same folder, so this run finds the account and the queue that the
    // first one left.
    auto next = NewMachine("quits", address.Port());
    // This wait stands before SignIn on purpose: the queued score has to go out on the strength of
    // the stored account alone.
    ASSERT_TRUE(WaitFor([&] { return next->link->queuedWrites() == 0; })) << "sent without waiting for a sign-in";
    SignIn(*next);
    const LeaderboardScoreData board = Board(*next);
    ASSERT_TRUE(board.playerScore);
    EXPECT_EQ(board.playerScore->playerId, playerId);
    EXPECT_EQ(board.playerScore->value, 777);
}

// The server refuses a whole batch for one bad event, so the client has to get the good ones
// through regardless. The queue is written by hand with the bad event in the middle, which shows
// that events on either side of it survive.
TEST_F(NetworkGameServicesTest, OneEventTheServerRefusesCostsOnlyItselfNotItsBatch) {
    const std::filesystem::path folder = tw.dataDir() / "events";
    std::filesystem::create_directories(folder);
    std::string error;
    // Created before the machine exists, so the queued items can carry its device id and the
    // machine then loads the same account from the folder.
    const auto account = DeviceAccount::LoadOrCreate(folder / DeviceAccount::FILE_NAME, &error);
    ASSERT_TRUE(account) << error;
    {
        // Left by an older run: between two good events, one whose name the server does not take.
        ServiceOutbox box(folder / "services-queue.json");
        box.Load();
        for (const char* body : {R"({"name":"tutorial_begin","timeMs":1,"params":{}})",
                                 R"({"name":"9lives","timeMs":2,"params":{}})",
                                 R"({"name":"tutorial_complete","timeMs":3,"params":{}})"}) {
            ServiceOutbox::Item item;
            item.kind = ServiceOutbox::Kind::Event;
            item.deviceId = account->deviceId();
            item.body = body;
            box.Add(item);
        }
        // The items must be on disk before the machine below is built, since the file is its one
        // way to learn of them.
        ASSERT_TRUE(box.Save());
    }
    auto m = NewMachine("events");
    ASSERT_TRUE(WaitFor([&] { return m->link->queuedWrites() == 0; }));
    SignIn(*m);
    pqxx::connection db(cluster_->Url());
    pqxx::work tx(db);
    const auto rows = tx.exec_params("SELECT name FROM analytics_events WHERE player_id = $1 ORDER BY event_id",
                                     std::stoll(m->games->LocalPlayerId()));
    // The queue ran empty although one event was refused, so that event was dropped and not kept
    // for endless retries. The two good ones arrive in the order they were queued.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].as<std::string>(), "tutorial_begin");
    EXPECT_EQ(rows[1][0].as<std::string>(), "tutorial_complete");
}
