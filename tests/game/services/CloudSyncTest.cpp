/*
 * Runs the progress model with simulated services and checks how the local save file and the cloud
 * copy are brought into line. A test puts records in either place, starts the game, steps the
 * simulated time until a log line or report appears, and then compares the live record, the file
 * and the cloud. The copy with the larger saveAge wins, while a cloud copy that cannot be read or
 * decoded does not replace the live record. Cloud writes finish only in later steps, so tests wait
 * for their result line before they look at the cloud.
 */
#include <algorithm>

#include "tests/game/services/ServicesFixture.h"

using namespace services_test;
using engine::LogLevel;

namespace {

class CloudSyncTest : public ServicesTest {
  protected:
    /// The progress model's log lines from "Trying to Load Google Data" on: its report as "Player Data loaded",
    /// without the other sources' reports and the services' own lines.
    std::vector<std::string> CloudLoadLines() {
        std::vector<std::string> lines;
        bool started = false;
        for (const std::string& line : log().Texts()) {
            // Set before the filter below, so the starting line itself is part of the result.
            started |= line == "Trying to Load Google Data\n\n\n\n";
            if (!started || line.starts_with("Game services: ") || line.starts_with("FB User ID: ") ||
                line == "Initialized the Facebook SDK")
                continue;
            // The kept file's name carries the time; the line says where the replaced copy went.
            if (line.starts_with("Local save replaced by the cloud save; the local one is kept as ")) {
                lines.push_back("Local save kept");
                continue;
            }
            // The report's figures are cut off, so expected lists stay the same whatever progress
            // the record holds. Reports that do not begin with "Player Data" are dropped.
            if (line.find(" loaded, Total Progress: ") != std::string::npos) {
                if (line.starts_with("Player Data")) lines.push_back("Player Data loaded");
                continue;
            }
            lines.push_back(line);
        }
        return lines;
    }
    /// The lines of CloudLoadLines from the age comparison on.
    std::vector<std::string> ReconciliationLines() {
        std::vector<std::string> lines = CloudLoadLines();
        auto age =
            std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Local age: "); });
        // Without an age line both iterators are the end and the result is empty, so the
        // comparison fails with a readable difference.
        return std::vector<std::string>(age, lines.end());
    }
};

// One pair of ages and what it should lead to. The three results are separate because the live
// record, the file and the cloud need not end with the same age.
struct AgeCase {
    const char* name;
    int localAge;
    int cloudAge;
    std::vector<std::string> lines; // after the age line
    int liveAge;
    int fileAge;
    int cloudAfter;
};

class AgeRuleTest : public CloudSyncTest, public ::testing::WithParamInterface<AgeCase> {};

} // namespace

TEST_F(CloudSyncTest, AFirstStartWithAnEmptyCloudWritesBothCopies) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // The write result is the last line expected, so the lines are compared only after it has
    // arrived.
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    EXPECT_EQ(CloudLoadLines(), (std::vector<std::string>{
                                    "Trying to Load Google Data\n\n\n\n",
                                    "(Voltrun) Saved Game Read: Success",
                                    "(Voltrun) Welcome Unlock: True",
                                    "(Voltrun) Saved Game Binary Read: Success",
                                    "Data is empty",
                                    "Attempting Save...",
                                    "Saving Local Data...",
                                    "Saving Google Data...",
                                    "Local age: 0, Google age: 0",
                                    "Player Data loaded",
                                    "Saved Game Write Result: Success",
                                }));
    // Writing the first copies does not raise the age, and the comparison that follows finds 0 on
    // both sides.
    EXPECT_EQ(SavedRecord().saveAge, 0);
    EXPECT_EQ(CloudBytes(), SaveFileBytes());
    EXPECT_EQ(Reports("Player Data"), 1);
}

TEST_P(AgeRuleTest, TheCopyWithTheLargerAgeWins) {
    const AgeCase& c = GetParam();
    WriteSaveFile(RecordAged(c.localAge));
    DataObject cloud = RecordAged(c.cloudAge);
    cloud.playerXP = 77; // tells the copies apart
    PutCloudBytes(Bytes(cloud));
    Start();
    // Created after Start, so it counts the changes from here on: one when the cloud record is
    // taken over, none otherwise.
    EventCounter dataChanged(PlayerData::onDataChanged);
    ASSERT_TRUE(StepUntil([&] { return Reports("Player Data") == 1; }));
    // Half a second more lets a cloud write finish and would show a second report.
    tw.Simulate(0.5f);

    std::vector<std::string> expected = {"Local age: " + std::to_string(c.localAge) +
                                         ", Google age: " + std::to_string(c.cloudAge)};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(ReconciliationLines(), expected);
    EXPECT_EQ(playerData->data().saveAge, c.liveAge);
    // The XP shows which copy is live even where the ages alone would not: 77 came from the cloud,
    // 0 from the file.
    EXPECT_EQ(playerData->data().playerXP, c.localAge < c.cloudAge ? 77 : 0);
    EXPECT_EQ(dataChanged.count, c.localAge < c.cloudAge ? 1 : 0);
    EXPECT_EQ(SavedRecord().saveAge, c.fileAge);
    ASSERT_TRUE(CloudBytes().has_value());
    EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).saveAge, c.cloudAfter);
    EXPECT_EQ(Reports("Player Data"), 1);
}

// When the local copy is newer, 7 against 4, updating the cloud raises the live age to 8 and
// writes only the cloud, so the file stays at 7. Equal ages cause no write at all.
INSTANTIATE_TEST_SUITE_P(
    Ages, AgeRuleTest,
    ::testing::Values(AgeCase{"CloudNewer", 4, 7, {"Using Google Data...", "Local save kept", "Player Data loaded"}, 7, 7, 7},
                      AgeCase{"LocalNewer",
                              7,
                              4,
                              {"Updatinggoog Google Data...", "Player Data loaded", "Saved Game Write Result: Success"},
                              8,
                              7,
                              8},
                      AgeCase{"Equal", 5, 5, {"Player Data loaded"}, 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSyncTest, UndecodableCloudBytesNeverReplaceTheLiveRecord) {
    // A local record with an age below the empty record's must still not lose to garbage.
    for (int localAge : {3, -2}) {
        SCOPED_TRACE(localAge);
        WriteSaveFile(RecordAged(localAge));
        PutCloudBytes({0x00, 0x01, 0xFF, 0x42, 0x13, 0x37});
        Start();
        ASSERT_TRUE(StepUntil([&] { return Reports("Player Data") == 1; }));
        tw.Simulate(0.5f);
        bool decodeError = false;
        for (const engine::LogCapture::Entry& e : log().entries())
            decodeError |= e.level == LogLevel::Error && e.text.starts_with("BytesToData exception: ");
        EXPECT_TRUE(decodeError);
        EXPECT_TRUE(log().Contains("Local age: " + std::to_string(localAge) + ", Google age: 0"));
        EXPECT_FALSE(log().Contains("Using Google Data..."));
        // With age 3 the cloud is rewritten and the live age becomes 4. With -2 the record stays
        // exactly as it was.
        EXPECT_EQ(playerData->data(), RecordAged(localAge + (localAge > 0 ? 1 : 0)));
        if (localAge > 0) {
            // The newer local copy repairs the cloud.
            ASSERT_TRUE(CloudBytes().has_value());
            EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).saveAge, localAge + 1);
        }
        Restart();
    }
}

TEST_F(CloudSyncTest, ACloudThatNeverAnswersIsLeftAfterFiveSeconds) {
    services->ApplyFaults("cloud=never");
    Start();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Trying to Load Google Data\n\n\n\n"); }));
    const double loadStarted = tw->time();
    // The limit of 10 seconds lies well above the timeout, so an overlong wait shows up in the
    // time check below.
    ASSERT_TRUE(StepUntil([&] { return Reports("Player Data") == 1; }, 10.0f));
    EXPECT_NEAR(tw->time() - loadStarted, PlayerData::GOOGLE_LOAD_TIMEOUT, 0.05);
    EXPECT_TRUE(log().Contains("Google data load not complete, continuing anyway..."));
    EXPECT_FALSE(playerData->IsLoadingGoogleData());
    // Giving up must not lead to a second report later on.
    tw.Simulate(3.0f);
    EXPECT_EQ(Reports("Player Data"), 1);
}

TEST_F(CloudSyncTest, ALateAnswerStillReconcilesButReportsNothingMore) {
    WriteSaveFile(RecordAged(2));
    DataObject cloud = RecordAged(9);
    cloud.playerXP = 55;
    PutCloudBytes(Bytes(cloud));
    services->ApplyFaults("cloud=late:6");
    Start();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Google data load not complete, continuing anyway..."); }));
    // At this point the game already runs on the local record, and the late answer then replaces
    // it while playing.
    EXPECT_EQ(Reports("Player Data"), 1);
    EXPECT_EQ(playerData->data().saveAge, 2);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Using Google Data..."); }, 3.0f));
    EXPECT_EQ(playerData->data().saveAge, 9);
    EXPECT_EQ(playerData->data().playerXP, 55);
    // The cloud record also goes into the local file, so the next start finds age 9 there.
    EXPECT_EQ(SavedRecord().saveAge, 9);
    tw.Simulate(1.0f);
    EXPECT_EQ(Reports("Player Data"), 1);
}

TEST_F(CloudSyncTest, QuittingAgesTheRecordAndWritesOnlyTheLocalFile) {
    Start();
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    const std::vector<std::uint8_t> cloudBefore = CloudBytes().value();
    // From here on the log holds only what the quit and the next start produce. The quit writes no
    // cloud copy, so the next success line belongs to the restart.
    log().Clear();
    world().AppQuit();
    tw.Simulate(1.0f);
    EXPECT_EQ(SavedRecord().saveAge, 1);
    EXPECT_EQ(CloudBytes(), cloudBefore);
    EXPECT_FALSE(log().Contains("Saving Google Data..."));

    // At the next start the cloud copy is the older one: the age rises once more and the cloud follows.
    Restart();
    Start();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    EXPECT_TRUE(log().Contains("Local age: 1, Google age: 0"));
    EXPECT_TRUE(log().Contains("Updatinggoog Google Data..."));
    // The quit raised the file to 1, and the cloud update at this start raises the live record to
    // 2. Only the cloud receives that 2, so the file is still at 1.
    EXPECT_EQ(playerData->data().saveAge, 2);
    EXPECT_EQ(SaveRecordCodec::Decode(CloudBytes().value()).saveAge, 2);
    EXPECT_EQ(SavedRecord().saveAge, 1);
}

TEST_F(CloudSyncTest, EverySavePointAlsoWritesTheCloudWhileSignedIn) {
    PlayerDataConfig config = ProgressConfig();
    // Gives the new record upgrades to spend, so that TryUpgradeHealth succeeds and reaches its
    // save point.
    config.startingUpgrades = 4;
    Start(config);
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    log().Clear();
    ASSERT_EQ(playerData->TryUpgradeHealth(), PlayerData::QueryResult::UpgradeSuccessful);
    // Both saves begin within the call, so their lines are there without a step. Only the result
    // of the cloud write has to be waited for.
    EXPECT_TRUE(log().Contains("Saving Local Data..."));
    EXPECT_TRUE(log().Contains("Saving Google Data..."));
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    EXPECT_EQ(CloudBytes(), SaveFileBytes());
    EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).healthUpgradeIndex, 1);
}

TEST_F(CloudSyncTest, AFailedCloudWriteIsOnlyLogged) {
    Start();
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    // Set only after the first write has succeeded, so the failure counted below comes from
    // SaveAllData alone.
    services->ApplyFaults("cloud=fail-write");
    log().Clear();
    playerData->SaveAllData();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: InternalError"); }));
    tw.Simulate(1.0f);
    EXPECT_EQ(log().Count("Saved Game Write Result: InternalError"), 1); // not retried
}

TEST_F(CloudSyncTest, DebugModeOnlyReportsAndWritesNothing) {
    PlayerDataConfig config = ProgressConfig();
    config.debugMode = true;
    Start(config);
    ASSERT_TRUE(StartUpDone());
    tw.Simulate(1.0f);
    EXPECT_EQ(Reports("Player Data"), 1);
    EXPECT_FALSE(log().Contains("Trying to Load Google Data\n\n\n\n"));
    // Signing out and quitting come next because a debug record must not be written on those paths
    // either.
    google->SignOut();
    world().AppQuit();
    tw.Simulate(1.0f);
    EXPECT_FALSE(std::filesystem::exists(SaveFilePath()));
    EXPECT_FALSE(CloudBytes().has_value());
}

TEST_F(CloudSyncTest, ADestroyedProgressModelNoLongerFollowsSignIns) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // One listener on each event, so the empty lists further down show that the model removed its
    // own.
    EXPECT_EQ(GooglePlayManager::onSignedIn.count(), 1);
    EXPECT_EQ(GooglePlayManager::onSigningOut.count(), 1);
    world().Destroy(playerData->gameObject());
    // The step lets the destruction take effect before the listeners are checked.
    tw.Step();
    EXPECT_TRUE(GooglePlayManager::onSignedIn.empty());
    EXPECT_TRUE(GooglePlayManager::onSigningOut.empty());
    google->SignOut(); // no listener left to call
    tw.Simulate(1.0f);
    EXPECT_FALSE(games().IsAuthenticated());
}

namespace {

// The player's real progress, as another device left it in the cloud.
DataObject CloudProgress() {
    DataObject record = services_test::ProgressConfig().NewDataObject();
    // Has to be higher than the age after two blind runs. Each quit adds 1, so the local record
    // arrives with 2 and loses to 4.
    record.saveAge = 4;
    record.playerXP = 30;
    record.totalScrapCount = 18;
    record.upgradesAvailable = 3;
    return record;
}

// The fault decides how the cloud read goes wrong, by no answer or by a failed one, and each is
// tried with and without an unreadable local file.
struct BlindStartCase {
    const char* name;
    const char* faults;
    /// What the data folder holds at the first start: nothing, or an unreadable file.
    bool unreadableLocalFile;
};

class BlindStartTest : public CloudSyncTest, public ::testing::WithParamInterface<BlindStartCase> {};

} // namespace

// A record started while the cloud copy could not be read plays and saves locally, but leaves the cloud copy
// alone until a read has compared the two, across restarts; then the older copy gives way as always.
TEST_P(BlindStartTest, AFreshRecordNeverGoesOverACloudCopyItCouldNotRead) {
    const BlindStartCase& c = GetParam();
    const std::vector<std::uint8_t> cloudBefore = Bytes(CloudProgress());
    PutCloudBytes(cloudBefore);
    if (c.unreadableLocalFile) SaveFile::WriteAtomically(SaveFilePath(), std::vector<std::uint8_t>{'b', 'a', 'd'});

    // Two starts in a row that cannot read the cloud, each with save points, a sign-out and a quit.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Set in each run, while the start after the loop sets no fault and can read the cloud.
        services->ApplyFaults(c.faults);
        Start();
        ASSERT_TRUE(StartUpDone());
        playerData->AddPlayerXP(25);
        playerData->SetLevelWinType(0, 2, LevelWinType::Gold, 6);
        tw.Simulate(1.0f);
        google->SignOut();
        world().AppQuit();
        tw.Simulate(1.0f);
        // Compared byte for byte after the save points, the sign-out and the quit, so a write from
        // one of them would show.
        EXPECT_EQ(CloudBytes(), cloudBefore);
        EXPECT_FALSE(log().Contains("Saved Game Write Result: Success"));
        // 25 after the first run and 50 after the second, which also shows that the second run
        // loaded the file of the first.
        EXPECT_EQ(SavedRecord().playerXP, 25 * (run + 1)); // the local file keeps what was played
        Restart();
        settings().DeleteKey(GooglePlayManager::USE_GOOGLE); // sign in again at the next start
    }

    // The first start that reads the cloud finds the player's progress there and takes it.
    Start();
    ASSERT_TRUE(StartUpDone());
    tw.Simulate(1.0f);
    EXPECT_TRUE(log().Contains("Local age: 2, Google age: 4"));
    EXPECT_TRUE(log().Contains("Using Google Data..."));
    // The whole record is compared, so nothing of the 50 XP or the win type from the blind runs is
    // mixed into the cloud's progress.
    EXPECT_EQ(playerData->data(), CloudProgress());
    EXPECT_EQ(CloudBytes(), cloudBefore);

    // From then on the record is an ordinary one: its save points reach the cloud.
    playerData->AddPlayerXP(5);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    // 35 is the 30 from the cloud plus the 5 just added.
    EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).playerXP, 35);
}

INSTANTIATE_TEST_SUITE_P(Starts, BlindStartTest,
                         ::testing::Values(BlindStartCase{"NoLocalFileCloudNeverAnswers", "cloud=never", false},
                                           BlindStartCase{"NoLocalFileCloudReadFails", "cloud=fail-read", false},
                                           BlindStartCase{"UnreadableLocalFileCloudNeverAnswers", "cloud=never", true},
                                           BlindStartCase{"UnreadableLocalFileCloudReadFails", "cloud=fail-read",
                                                          true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSyncTest, AddedXpReachesBothCopiesAtOnce) {
    WriteSaveFile(RecordAged(3));
    Start();
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    // Drops the success line of the write at start, so the wait below can only end with the write
    // that AddPlayerXP caused.
    log().Clear();
    playerData->AddPlayerXP(40);
    // Read without a step in between: the local file is written within the call.
    EXPECT_EQ(SavedRecord().playerXP, 40);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).playerXP, 40);
}

// A first sign-in with local progress rewrites the cloud copy and a save point follows at once: both writes
// are committed, and the cloud ends with the later one.
TEST_F(CloudSyncTest, CloudWritesCloseTogetherAllLand) {
    WriteSaveFile(RecordAged(7));
    PutCloudBytes(Bytes(RecordAged(4)));
    Start();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Updatinggoog Google Data..."); }));
    playerData->AddPlayerXP(12);
    playerData->AddPlayerXP(13);
    // Three writes are counted: the cloud update at start and one for each AddPlayerXP.
    ASSERT_TRUE(StepUntil([&] { return log().Count("Saved Game Write Result: Success") == 3; }));
    tw.Simulate(0.5f);
    EXPECT_EQ(log().Count("Saved Game Write Result: BadInputError"), 0);
    const DataObject cloud = SaveRecordCodec::Decode(*CloudBytes());
    // The cloud update raised 7 to 8, and the save points leave the age alone. They write the live
    // record to both places, so here the file ends at 8 as well and the bytes match.
    EXPECT_EQ(cloud.saveAge, 8);
    EXPECT_EQ(cloud.playerXP, 25);
    EXPECT_EQ(CloudBytes(), SaveFileBytes());
}

TEST_F(CloudSyncTest, TheLocalFileACloudCopyReplacesIsKeptBesideIt) {
    WriteSaveFile(RecordAged(2));
    // Taken before the start, because the file at this path is about to be overwritten with the
    // cloud record.
    const std::vector<std::uint8_t> localBefore = SaveFileBytes();
    PutCloudBytes(Bytes(CloudProgress()));
    Start();
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(log().Contains("Using Google Data..."));
    // The rest of the name changes from run to run, so the folder is searched for the prefix.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(tw.dataDir()))
        if (entry.path().filename().string().starts_with("PlayerData.dat.replaced-")) kept.push_back(entry.path());
    // Must stop the test on failure, since kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(SaveFile::Read(kept[0]), localBefore);
    EXPECT_EQ(SavedRecord(), CloudProgress());
}

TEST_F(CloudSyncTest, AnUndecodableCloudCopyIsKeptInTheStoreBeforeItIsRepaired) {
    const std::vector<std::uint8_t> garbage = {0x00, 0x01, 0xFF, 0x42, 0x13, 0x37};
    WriteSaveFile(RecordAged(3));
    PutCloudBytes(garbage);
    Start();
    ASSERT_TRUE(StartUpDone());
    // Exactly one success line, for the repair. Keeping the old bytes does not log a write result
    // of its own.
    ASSERT_TRUE(StepUntil([&] { return log().Count("Saved Game Write Result: Success") == 1; }));
    tw.Simulate(0.5f);
    services->database().Open();
    // Looks at every stored row except the cloud save itself. The second Step has to find nothing,
    // so just one copy was kept.
    sdk::SqlStatement q(services->database(), "SELECT name, data FROM saved_games WHERE name != 'Cloud Save'");
    ASSERT_TRUE(q.Step());
    EXPECT_TRUE(q.Text(0).starts_with("Cloud Save.corrupt-")) << q.Text(0);
    EXPECT_EQ(q.Blob(1), garbage);
    EXPECT_FALSE(q.Step());
    // The repaired copy carries the local age 3 raised by 1, as in other cloud updates.
    EXPECT_EQ(SaveRecordCodec::Decode(*CloudBytes()).saveAge, 4);
}
