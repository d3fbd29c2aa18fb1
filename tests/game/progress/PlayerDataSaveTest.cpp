/*
 * Drives a PlayerData manager through start-up, save points, quitting and damaged files, and
 * compares the live record with what reaches the disc and the cloud. Most tests put a save file in
 * place first, then call Start, which runs the load, and read the result back through SavedRecord
 * or SaveFile::Read. The log is checked as closely as the data, because its lines show which path
 * was taken: local load, new record, local write or cloud write. The fixture's cloud, log and data
 * folder are shared by all steps of a test, so sign-in and files must be set up before the call
 * they should affect.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/game/progress/PlayerDataFixture.h"

using namespace progress_test;
using engine::LogLevel;

namespace {

// Finds files by their prefix only, so it also picks up a save that was a folder. Directory order
// is unspecified, so callers check the size and use kept[0] only when exactly one entry is
// expected.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("PlayerData.dat.corrupt-")) kept.push_back(entry.path());
    }
    return kept;
}

} // namespace

TEST_F(PlayerDataTest, StartUpWithoutASaveMakesANewRecordAndReports) {
    PlayerData& pd = Start();
    EXPECT_EQ(PlayerData::instance, &pd);
    EXPECT_TRUE(pd.gameObject().survivesSceneLoad());
    EXPECT_TRUE(LoadingScreen::onInitialize.empty());
    EXPECT_EQ(pd.data(), TestConfig().NewDataObject());
    EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Loading Local Data...", "Creating new DataObject",
                                                       "Player Data loaded, Total Progress: 100"}));
    EXPECT_FALSE(SaveFileExists()); // nothing is written until the first save point
    EXPECT_EQ(cloud.attached, 1);
}

// With useGoogle set the local load still runs and the cloud is still attached once, but neither
// the log line nor the screen's progress is given yet.
TEST_F(PlayerDataTest, StartUpWithASignInUnderWayLeavesTheReportToTheCloudLoad) {
    cloud.useGoogle = true;
    Start();
    EXPECT_FALSE(log().Contains("Player Data loaded, Total Progress: 100"));
    EXPECT_EQ(screen->TotalProgress(), 0.0f);
    EXPECT_EQ(cloud.attached, 1);
}

TEST_F(PlayerDataTest, OnlyTheFirstManagerInitialises) {
    PlayerData& first = Start();
    PlayerData& second = AddPlayerData();
    // The first manager left the event during Start, so this raise is the second manager's chance
    // to initialise. It has to back off because instance is already taken, which is why it holds
    // no data and the load line is still counted once.
    LoadingScreen::onInitialize.Raise();
    EXPECT_EQ(PlayerData::instance, &first);
    EXPECT_FALSE(second.hasData());
    EXPECT_EQ(log().Count("Loading Local Data..."), 1);
    world().Destroy(second.gameObject());
    // The event is looked at only after a step, so a removal that takes effect on the next step is
    // covered as well.
    tw.Step();
    EXPECT_TRUE(LoadingScreen::onInitialize.empty()); // the duplicate left the start-up event
}

TEST_F(PlayerDataTest, SetupTempValuesShowsTheEquippedChoicesAfterLoading) {
    DataObject stored = TestConfig().NewDataObject();
    stored.playerTextureIndex = 4;
    stored.leftWeaponName = WeaponName::LitSabre;
    stored.rightWeaponName = WeaponName::GrenadeLauncher;
    WriteSaveFile(stored);
    // The listener must exist before Start, since the single change it counts is raised while the
    // stored choices are being loaded.
    DataChangedListener listener(SaveFilePath());
    Start();
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(PlayerData::TempTextureIndex(), 4);
    EXPECT_EQ(PlayerData::TempLeftWeaponName(), WeaponName::LitSabre);
    EXPECT_EQ(PlayerData::TempRightWeaponName(), WeaponName::GrenadeLauncher);
}

TEST_F(PlayerDataTest, ProgressSurvivesARestartThroughTheDataFolder) {
    PlayerData& pd = Start();
    pd.AddPlayerXP(250);
    pd.TryUpgradeHealth();
    pd.TryUnlockNextLevelVariant(0, 3);
    pd.SetLevelWinType(0, 2, LevelWinType::Bronze, 12);
    pd.AddSurvivalLevelData(1, 33, 5);
    // A copy rather than a reference, because the manager that owns the record does not outlive
    // the restart below.
    const DataObject played = pd.data();
    EXPECT_EQ(SavedRecord(), played);

    tw.Restart();
    // The first start found no file and logged "Creating new DataObject"; clearing the log keeps
    // that line from failing the check after the second start.
    log().Clear();
    PlayerData& again = Start();
    EXPECT_EQ(again.data(), played);
    EXPECT_FALSE(log().Contains("Creating new DataObject"));
    EXPECT_TRUE(again.CheckLevelUnlocked(1));
    EXPECT_EQ(again.GetLevelWinType(0, 2), LevelWinType::Bronze);
    EXPECT_EQ(again.saveDataPath(), SaveFilePath());
}

TEST_F(PlayerDataTest, SaveAllDataWritesLocallyThenToTheCloudWhenSignedIn) {
    WriteSaveFile(TestConfig().NewDataObject()); // a record the cloud may take (see the fresh-record tests)
    PlayerData& pd = Start();
    log().Clear();
    pd.SaveAllData();
    EXPECT_EQ(log().Texts(), std::vector<std::string>{"Saving Local Data..."});
    EXPECT_TRUE(cloud.writes.empty());

    // The same call is repeated with only the sign-in changed, so the extra log line and the one
    // cloud write can be put down to it. The local write still comes first.
    cloud.signedIn = true;
    log().Clear();
    pd.SaveAllData();
    EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Saving Local Data...", "Saving Google Data..."}));
    ASSERT_EQ(cloud.writes.size(), 1u);
    EXPECT_EQ(cloud.writes[0].first, "Cloud Save");
    // The cloud gets exactly the bytes of the local file, so either copy can be loaded in place of
    // the other.
    EXPECT_EQ(cloud.writes[0].second, SaveFile::Read(SaveFilePath()));
    EXPECT_EQ(SavedRecord().saveAge, pd.data().saveAge); // a save point does not age the record
}

TEST_F(PlayerDataTest, QuitAgesTheRecordAndWritesOnlyTheLocalFile) {
    cloud.signedIn = true;
    PlayerData& pd = Start();
    pd.data().saveAge = 4;
    world().AppQuit();
    // Both the live and the stored age go from 4 to 5, which means the record is aged before it is
    // written. The cloud stays untouched although the player is signed in.
    EXPECT_EQ(pd.data().saveAge, 5);
    EXPECT_EQ(SavedRecord().saveAge, 5);
    EXPECT_TRUE(cloud.writes.empty());
}

TEST_F(PlayerDataTest, QuitBeforeStartUpLeavesTheSaveFileAlone) {
    DataObject stored = TestConfig().NewDataObject();
    // An age other than the default makes both possible mistakes visible: ageing the file to 10,
    // or replacing it with an empty record.
    stored.saveAge = 9;
    WriteSaveFile(stored);
    AddPlayerData(); // never initialised: no live record
    world().AppQuit();
    EXPECT_EQ(SavedRecord(), stored);
}

TEST_F(PlayerDataTest, DebugModeStartsFreshAndNeverWrites) {
    DataObject stored = TestConfig().NewDataObject();
    stored.playerXP = 77;
    WriteSaveFile(stored);
    PlayerDataConfig config = TestConfig();
    config.debugMode = true;
    config.debugLevelsUnlocked = 2;
    // Signed in on purpose: the empty list of cloud writes at the end is then due to debug mode
    // and not to a missing sign-in.
    cloud.signedIn = true;

    PlayerData& pd = Start(config);
    EXPECT_EQ(pd.GetCurrXP(), 0);
    // Levels count from 0, so two unlocked levels are 0 and 1. Level 1 is open up to variant 8,
    // and level 2 is closed.
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(1, 8));
    EXPECT_FALSE(pd.CheckLevelUnlocked(2));

    // From here on the test goes through gameplay changes, explicit saves and quitting, and none
    // of them may alter the stored file with its 77 XP.
    pd.data().upgradesAvailable = 5;
    pd.TryUpgradeHealth();
    pd.SetLevelWinType(0, 2, LevelWinType::Gold, 3);
    pd.SaveAllData();
    pd.SaveGoogleData();
    world().AppQuit();
    EXPECT_EQ(SavedRecord(), stored);
    EXPECT_TRUE(cloud.writes.empty());
    EXPECT_FALSE(log().Contains("Saving Local Data..."));
}

TEST_F(PlayerDataTest, UnreadableSaveIsKeptAsideAndANewRecordUsed) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    SaveFile::WriteAtomically(SaveFilePath(), garbage);

    PlayerData& pd = Start();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Stream does not start with a header record"));
    EXPECT_TRUE(log().Contains("Creating new DataObject"));
    EXPECT_TRUE(log().Contains("Player Data loaded, Total Progress: 100"));
    EXPECT_EQ(pd.data(), TestConfig().NewDataObject());

    const auto kept = KeptAside(tw.dataDir());
    ASSERT_EQ(kept.size(), 1u);
    // Eight digits, a hyphen and six digits, with no counter behind them, since only one file was
    // set aside.
    EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(PlayerData\.dat\.corrupt-\d{8}-\d{6})")));
    EXPECT_EQ(SaveFile::Read(kept[0]), garbage);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Unreadable save file kept as " + kept[0].string()));

    // A later save makes a fresh file under the normal name and must leave the bytes that were set
    // aside as they were.
    pd.SaveAllData();
    EXPECT_EQ(SavedRecord(), pd.data());
    EXPECT_EQ(SaveFile::Read(kept[0]), garbage);
}

TEST_F(PlayerDataTest, TruncatedSaveIsKeptAsideToo) {
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(TestConfig().NewDataObject(), "Assembly-CSharp");
    // The front half is still as encoded, so this file starts properly and fails only because the
    // rest is absent, unlike the garbage above.
    bytes.resize(bytes.size() / 2);
    SaveFile::WriteAtomically(SaveFilePath(), bytes);
    PlayerData& pd = Start();
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(KeptAside(tw.dataDir()).size(), 1u);
    EXPECT_EQ(pd.data(), TestConfig().NewDataObject());
}

TEST_F(PlayerDataTest, SaveFileThatIsAFolderIsReportedAndKeptAside) {
    // Creating the child turns the save path itself into a folder that is not empty. A file cannot
    // be renamed over it, so the save further down works only because the folder was moved away
    // first.
    std::filesystem::create_directories(SaveFilePath() / "x");
    PlayerData& pd = Start();
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(KeptAside(tw.dataDir()).size(), 1u);
    pd.SaveAllData();
    EXPECT_EQ(SavedRecord(), pd.data());
}

TEST_F(PlayerDataTest, FailedWriteIsLoggedAndKeepsTheOldFile) {
    PlayerData& pd = Start();
    pd.SaveAllData();
    const std::vector<std::uint8_t> before = SaveFile::Read(SaveFilePath());
    // A folder that is not empty blocks the path of the temporary file, so the write fails before
    // the real save file is touched.
    std::filesystem::create_directories(tw.dataDir() / "PlayerData.dat.tmp" / "x");
    // Makes the live record differ from the file; otherwise a write that did go through would
    // leave the same bytes and pass unnoticed.
    pd.data().playerXP = 5;
    pd.SaveAllData();
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(SaveFile::Read(SaveFilePath()), before);
}

TEST_F(PlayerDataTest, BytesThatDoNotDecodeGiveTheEmptyRecord) {
    PlayerData& pd = Start();
    const DataObject live = pd.data();
    std::vector<std::uint8_t> bytes = pd.DataObjectToBytes(live);
    // The index comes to 99, the first letter of the class name, as the "XlayerData" in the
    // expected message shows.
    bytes[93 + 5 + 1] = 'X'; // the root class is no longer "PlayerData+DataObject"

    EXPECT_EQ(pd.BytesToDataObject(bytes), DataObject{});
    EXPECT_TRUE(log().Contains(
        LogLevel::Error, "BytesToData exception: Root object is a XlayerData+DataObject, not a PlayerData+DataObject"));
    EXPECT_EQ(pd.data(), live);

    // Forty bytes end well before index 99, so this failure comes from the missing data and not
    // from the changed letter.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 40);
    EXPECT_EQ(pd.BytesToDataObject(cut), DataObject{});
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 2);
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(PlayerDataTest, EmptyBytesSaveTheLiveRecordEverywhere) {
    cloud.signedIn = true;
    PlayerData& pd = Start();
    pd.data().playerXP = 42;
    log().Clear();
    // No bytes at all count as "nothing stored yet" rather than as an error: the live record is
    // saved locally and then to the cloud, while the caller still gets an empty record back. The
    // 42 XP tells the two apart.
    EXPECT_EQ(pd.BytesToDataObject({}), DataObject{});
    EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Data is empty", "Attempting Save...", "Saving Local Data...",
                                                       "Saving Google Data..."}));
    EXPECT_EQ(SavedRecord().playerXP, 42);
    ASSERT_EQ(cloud.writes.size(), 1u);
    EXPECT_EQ(pd.BytesToDataObject(cloud.writes[0].second), pd.data());
}

TEST_F(PlayerDataTest, RecordBytesUseTheConfiguredLibraryName) {
    PlayerData& pd = Start();
    const std::vector<std::uint8_t> bytes = pd.DataObjectToBytes(pd.data());
    EXPECT_EQ(bytes, SaveRecordCodec::Encode(pd.data(), "Assembly-CSharp"));
    EXPECT_EQ(pd.BytesToDataObject(bytes), pd.data());
}
