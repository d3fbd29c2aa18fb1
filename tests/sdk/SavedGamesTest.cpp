/*
 * Exercises saved games from opening to commit: contents and times, ownership by player,
 * conflicts, refused requests and injected faults. A saved game is opened by name, and the
 * metadata from that open is what a read or commit needs; a commit closes it again. The fixture's
 * Open, Read and Write wrap these steps and wait for the answer, while tests that care about
 * timing or overlap call the services directly. Restart plays a new run of the game, so what is
 * read after it must come from the store. Faults are applied after sign-in and stay until another
 * text replaces them.
 */
#include <chrono>
#include <numeric>
#include <optional>

#include "sdk/WallClock.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

using sdk::wall_clock::NowMs;

// Builds 1024 bytes whose pattern takes every byte value. It starts 3, 10, 17 and wraps past 255:
// index 36 gives 255 and index 37 gives 262 - 256 = 6. Contents cut short, shifted or treated as
// text would not compare equal.
std::vector<std::uint8_t> SavedGameBytes() {
    std::vector<std::uint8_t> bytes(1024);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    bytes[10] = 0; // embedded zero bytes must survive
    return bytes;
}

} // namespace

TEST_F(SdkTest, SavedGameBytesComeBackIdenticalWithDescriptionAndTime) {
    SignIn();
    const std::vector<std::uint8_t> bytes = SavedGameBytes();
    // The times before and after the write bracket the stored one, so the check needs no guess at
    // how long a write takes.
    const std::int64_t before = NowMs();
    auto [status, meta] = Write("voltrun_save", bytes, "Saved at: 03/04/2025 10:11:12");
    const std::int64_t after = NowMs();
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(meta.description, "Saved at: 03/04/2025 10:11:12");
    EXPECT_GE(meta.lastModifiedMs, before);
    EXPECT_LE(meta.lastModifiedMs, after);
    EXPECT_FALSE(meta.isOpen) << "a commit closes the saved game";

    Restart();
    SignIn();
    auto [openStatus, opened] = Open("voltrun_save");
    ASSERT_EQ(openStatus, SavedGameRequestStatus::Success);
    EXPECT_EQ(opened.description, "Saved at: 03/04/2025 10:11:12");
    // Must equal the time from the commit: neither the restart nor the open may count as a change.
    EXPECT_EQ(opened.lastModifiedMs, meta.lastModifiedMs);
    EXPECT_EQ(opened.length, bytes.size());
    auto [readStatus, read] = Read("voltrun_save");
    ASSERT_EQ(readStatus, SavedGameRequestStatus::Success);
    EXPECT_EQ(read, bytes);
}

TEST_F(SdkTest, ANewSavedGameOpensEmptyAndACommitReplacesTheWholeContents) {
    SignIn();
    // A name that was never written opens with success and no bytes, so callers need no separate
    // step to create a saved game.
    auto [status, bytes] = Read("fresh");
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(bytes.empty());
    Write("fresh", std::vector<std::uint8_t>(500, 0xAB), "first");
    // Goes from 500 bytes to 3, so any part of the old contents left behind would show up in the
    // read.
    Write("fresh", {1, 2, 3}, "second");
    EXPECT_EQ(Read("fresh").second, (std::vector<std::uint8_t>{1, 2, 3}));
    // Empty contents are a valid commit, which clears the saved game instead of being refused or
    // ignored.
    Write("fresh", {}, "emptied");
    EXPECT_TRUE(Read("fresh").second.empty());
}

// Two saves close together open the same saved game twice before either commits; each open is closed by its
// own commit, in either order, and a third commit finds nothing open.
TEST_F(SdkTest, TwoOpensOfOneSavedGameTakeTwoCommits) {
    SignIn();
    for (const bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst);
        auto [firstStatus, first] = Open("slot");
        auto [secondStatus, second] = Open("slot");
        ASSERT_EQ(firstStatus, SavedGameRequestStatus::Success);
        ASSERT_EQ(secondStatus, SavedGameRequestStatus::Success);
        std::vector<SavedGameRequestStatus> answers;
        // Answers are collected in the order they arrive, so the list can be compared with the
        // order of the commits.
        auto commit = [&](const SavedGameMetadata& meta, std::uint8_t value) {
            games().CommitUpdate(meta, {}, std::vector<std::uint8_t>{value},
                                 [&](SavedGameRequestStatus s, const SavedGameMetadata&) { answers.push_back(s); });
        };
        commit(laterFirst ? second : first, 1);
        commit(laterFirst ? first : second, 2);
        // Reuses metadata whose open was already closed by one of the two commits above. In both
        // rounds the value 2 is committed second and 3 is refused, so the slot must hold 2 at the
        // end.
        commit(first, 3);
        ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
        EXPECT_EQ(answers, (std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::Success,
                                                               SavedGameRequestStatus::Success,
                                                               SavedGameRequestStatus::BadInputError}));
        EXPECT_EQ(Read("slot").second, std::vector<std::uint8_t>{2});
        games().SignOut(); // closes what the read left open
        SignIn();
    }
}

TEST_F(SdkTest, SavedGamesBelongToTheirPlayer) {
    SignIn();
    Write("slot", {9, 9}, "mine");
    games().SignOut();
    // The profile is switched while signed out, so the next sign-in is as the other player, who
    // finds the same name empty.
    ASSERT_TRUE(games().UseProfile("g-other", "Other"));
    SignIn();
    EXPECT_TRUE(Read("slot").second.empty());
}

namespace {

struct ConflictCase {
    const char* name;
    ConflictResolutionStrategy strategy;
    // The single byte that the winning version holds, which tells the three versions apart.
    std::uint8_t winner;
};

class ConflictRule : public SdkTest, public ::testing::WithParamInterface<ConflictCase> {};

} // namespace

TEST_P(ConflictRule, OpeningResolvesConflictingVersionsByTheStrategy) {
    SignIn();
    Write("voltrun_save", {1}, "this device"); // modified now, played 0
    const std::string player = games().LocalPlayerId();
    const std::int64_t now = NowMs();
    // Version 2: committed long ago with the longest play; version 3: committed in the future.
    ASSERT_TRUE(games().AddConflictingVersion(player, "voltrun_save", std::vector<std::uint8_t>{2}, "old",
                                              now - 86400000, 5000000));
    // 86400000 ms is one day, so this version is dated later than anything the test writes, and
    // version 2 a day earlier. The play times, 10 against 5000000, point the other way, so the
    // strategies cannot all pick the same version by chance.
    ASSERT_TRUE(
        games().AddConflictingVersion(player, "voltrun_save", std::vector<std::uint8_t>{3}, "new", now + 86400000, 10));
    auto [status, meta] = Open("voltrun_save", GetParam().strategy);
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(Read("voltrun_save").second, std::vector<std::uint8_t>{GetParam().winner});
    // The conflict is settled: another strategy now finds one version only.
    Open("voltrun_save", ConflictResolutionStrategy::UseMostRecentlySaved);
    // After UseOriginal or UseLongestPlaytime the winner is 2. Had version 3 been kept, opening by
    // the most recent time would now return 3.
    EXPECT_EQ(Read("voltrun_save").second, std::vector<std::uint8_t>{GetParam().winner});
}

// UseOriginal expects version 2 although version 1 was written first, because version 2 carries
// the earliest time. Version 2 also has the longest play, so it wins two of the three cases.
INSTANTIATE_TEST_SUITE_P(
    Strategies, ConflictRule,
    ::testing::Values(ConflictCase{"UseOriginal", ConflictResolutionStrategy::UseOriginal, 2},
                      ConflictCase{"UseMostRecentlySaved", ConflictResolutionStrategy::UseMostRecentlySaved, 3},
                      ConflictCase{"UseLongestPlaytime", ConflictResolutionStrategy::UseLongestPlaytime, 2}),
    sdktest::CaseName());

TEST_F(SdkTest, AnSqlLookingNameIsStoredVerbatim) {
    SignIn();
    const std::string name = "x'); DROP TABLE saved_games; --\"";
    const std::string description = "Saved at: '; DELETE FROM saved_games; --";
    ASSERT_EQ(Write(name, {4, 5, 6}, description).first, SavedGameRequestStatus::Success);
    // A second saved game shows that the odd name and description left the rest of the table
    // alone.
    Write("other", {7}, "plain");
    auto [status, meta] = Open(name);
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(meta.filename, name);
    EXPECT_EQ(meta.description, description);
    EXPECT_EQ(Read(name).second, (std::vector<std::uint8_t>{4, 5, 6}));
    EXPECT_EQ(Read("other").second, std::vector<std::uint8_t>{7});
    // A wildcard-looking name matches only itself.
    EXPECT_TRUE(Read("%").second.empty());
}

TEST_F(SdkTest, BadRequestsAnswerWithTheirStatus) {
    ASSERT_TRUE(games().Activate({}).ok());
    // Signed out: every request answers AuthenticationError.
    std::optional<SavedGameRequestStatus> status;
    games().OpenWithAutomaticConflictResolution(
        "s", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseOriginal,
        [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
    tw.Step();
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);

    SignIn();
    EXPECT_EQ(Open("").first, SavedGameRequestStatus::BadInputError);
    // A name of 101 characters is over the limit and gets the same answer as an empty one.
    EXPECT_EQ(Open(std::string(101, 'n')).first, SavedGameRequestStatus::BadInputError);

    // A saved game that was not opened (or was closed by its commit) cannot be read or committed.
    SavedGameMetadata notOpen;
    // Filled in by hand with nothing but a name, so no open stands behind it.
    notOpen.filename = "s";
    std::optional<SavedGameRequestStatus> read;
    games().ReadBinaryData(notOpen, [&](SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) {
        read = s;
        EXPECT_TRUE(b.empty());
    });
    // Write opens and commits, so the metadata it returns belongs to a saved game that is closed
    // again.
    auto [ignored, closed] = Write("s", {1}, "d");
    std::optional<SavedGameRequestStatus> commit;
    games().CommitUpdate(closed, {}, std::vector<std::uint8_t>{2},
                         [&](SavedGameRequestStatus s, const SavedGameMetadata&) { commit = s; });
    tw.Step();
    EXPECT_EQ(read, SavedGameRequestStatus::BadInputError);
    EXPECT_EQ(commit, SavedGameRequestStatus::BadInputError);

    // Too large to commit.
    auto [st, open] = Open("s");
    std::optional<SavedGameRequestStatus> big;
    // One byte over the limit, on a saved game that is properly open, so the size alone is the
    // reason for the refusal.
    games().CommitUpdate(open, {}, std::vector<std::uint8_t>(GameServices::MAX_SAVED_GAME_BYTES + 1),
                         [&](SavedGameRequestStatus s, const SavedGameMetadata&) { big = s; });
    tw.Step();
    EXPECT_EQ(big, SavedGameRequestStatus::BadInputError);
    // The refused commits, of 2 and of the oversized contents, must both have left the first write
    // in place.
    EXPECT_EQ(Read("s").second, std::vector<std::uint8_t>{1});
}

TEST_F(SdkTest, SavedGamesNeedThemEnabled) {
    GameServicesConfig config;
    config.enableSavedGames = false;
    ASSERT_TRUE(games().Activate(config).ok());
    // No one is signed in here, but that alone would be answered through the callback with
    // AuthenticationError. With saved games disabled the call itself is refused, so the null
    // callback has nothing to receive.
    EXPECT_FALSE(games()
                     .OpenWithAutomaticConflictResolution("s", DataSource::ReadCacheOrNetwork,
                                                          ConflictResolutionStrategy::UseOriginal, nullptr)
                     .ok());
}

namespace {

struct OpenFaultCase {
    const char* name;
    const char* faults;
    SavedGameRequestStatus status;
};

class OpenFaults : public SdkTest, public ::testing::WithParamInterface<OpenFaultCase> {};

} // namespace

TEST_P(OpenFaults, FailingOpensAnswerTheirStatus) {
    SignIn();
    // Written before the fault is set, so the open fails because of the fault and not for lack of
    // a saved game.
    Write("s", {1}, "kept");
    services->ApplyFaults(GetParam().faults);
    EXPECT_EQ(Open("s").first, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Faults, OpenFaults,
                         ::testing::Values(OpenFaultCase{"Fail", "cloud=fail", SavedGameRequestStatus::InternalError},
                                           OpenFaultCase{"Timeout", "cloud=timeout",
                                                         SavedGameRequestStatus::TimeoutError}),
                         sdktest::CaseName());

TEST_F(SdkTest, AFailingWriteLeavesTheStoredGameAsItWas) {
    SignIn();
    Write("s", {1, 1}, "first");
    services->ApplyFaults("cloud=fail-write");
    EXPECT_EQ(Write("s", {2, 2}, "second").first, SavedGameRequestStatus::InternalError);
    // Lifts the fault so that the checks below see what is really stored. Description and bytes
    // must both be the old ones: a failed commit may not change one without the other.
    services->ApplyFaults("cloud=ok");
    auto [status, meta] = Open("s");
    EXPECT_EQ(meta.description, "first");
    EXPECT_EQ(Read("s").second, (std::vector<std::uint8_t>{1, 1}));
}

TEST_F(SdkTest, AnOpenThatCannotStartIsRefused) {
    SignIn();
    // Unlike cloud=fail, which answers through the callback with an error status, this fault makes
    // the call itself report failure. A caller must therefore check the return value, as no
    // callback follows.
    services->ApplyFaults("cloud=error-open");
    bool called = false;
    const Outcome started = games().OpenWithAutomaticConflictResolution(
        "s", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseOriginal,
        [&](SavedGameRequestStatus, const SavedGameMetadata&) { called = true; });
    EXPECT_FALSE(started.ok());
    tw.Step(3);
    EXPECT_FALSE(called);
}

namespace {

struct ReadTimingCase {
    const char* name;
    const char* faults;
    float notBefore;                 // seconds without an answer
    // Counted from the start of the read, like notBefore, so it must be the larger of the two.
    std::optional<float> answeredBy; // answer by then (none: never)
};

class ReadTiming : public SdkTest, public ::testing::WithParamInterface<ReadTimingCase> {};

} // namespace

TEST_P(ReadTiming, ReadsAnswerLateOrNeverAsConfigured) {
    SignIn();
    Write("s", {5, 6}, "d");
    // The fault is set before the open, yet the open must still succeed in its usual time; only
    // the read is held back.
    services->ApplyFaults(GetParam().faults);
    auto [status, meta] = Open("s");
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    std::optional<std::vector<std::uint8_t>> bytes;
    const double start = tw->realtimeSinceStartup();
    games().ReadBinaryData(meta, [&](SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) {
        EXPECT_EQ(s, SavedGameRequestStatus::Success);
        bytes = b;
    });
    // In the first case 6.9 seconds pass without an answer, then the wait allows 7.2 - 6.9 = 0.3
    // seconds more. The answer is so pinned to a narrow window around seven seconds.
    tw.Simulate(GetParam().notBefore);
    EXPECT_FALSE(bytes.has_value());
    if (GetParam().answeredBy) {
        ASSERT_TRUE(StepUntil([&] { return bytes.has_value(); }, *GetParam().answeredBy - GetParam().notBefore));
        EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{5, 6}));
        EXPECT_GE(tw->realtimeSinceStartup() - start, GetParam().notBefore);
    } else {
        // Together with the ten seconds above, this makes forty seconds without an answer. Callers
        // that need one have to set their own time limit.
        tw.Simulate(30.0f);
        EXPECT_FALSE(bytes.has_value());
    }
}

// The plain late fault delays a read by about seven seconds; a number after the colon sets the
// delay, so 2.5 must fall between 2.4 and 2.7.
INSTANTIATE_TEST_SUITE_P(Faults, ReadTiming,
                         ::testing::Values(ReadTimingCase{"LateBySevenSeconds", "cloud=late", 6.9f, 7.2f},
                                           ReadTimingCase{"LateByTheGivenSeconds", "cloud=late:2.5", 2.4f, 2.7f},
                                           ReadTimingCase{"Never", "cloud=never", 10.0f, std::nullopt}),
                         sdktest::CaseName());

TEST_F(SdkTest, AFailingReadGivesEmptyBytes) {
    SignIn();
    Write("s", {5}, "d");
    // The open inside Read still works under this fault, so the status comes from the read step.
    // Callers get an error together with empty bytes, and must look at the status to tell this
    // from an empty saved game.
    services->ApplyFaults("cloud=fail-read");
    auto [status, bytes] = Read("s");
    EXPECT_EQ(status, SavedGameRequestStatus::InternalError);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(SdkTest, AnswersPendingWhenTheServicesGoAwayAreDropped) {
    SignIn();
    Write("s", {5}, "d");
    services->ApplyFaults("cloud=late:1");
    auto [status, meta] = Open("s");
    bool called = false;
    games().ReadBinaryData(meta, [&](SavedGameRequestStatus, const std::vector<std::uint8_t>&) { called = true; });
    games().LoadAchievements([&](const std::vector<Achievement>&) { called = true; });
    // No frame has run since the two requests, so both answers are still pending: the read for its
    // one second delay, the achievements for the next frame. Two more seconds would deliver both
    // if anything kept them. Callers may thus destroy what their callbacks refer to once the
    // services are gone.
    services.reset();
    tw.Simulate(2.0f);
    EXPECT_FALSE(called);
}
