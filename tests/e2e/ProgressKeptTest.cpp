#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/RunRecords.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace voltrun::e2e;

namespace {

std::vector<std::string> Args(const TempDir& data, const TempDir& config, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", data.path().string(), "--config-dir",
                                     config.path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> ClassicWin(int seed) {
    return {"--level", "classic:0:2", "--bot", "--seed", std::to_string(seed), "--seconds", "150"};
}

} // namespace

// A win that does not better the medal still earns XP: it is in the save file the moment the award is shown,
// so a game killed there (no quit, no later save point) keeps it.
TEST(ProgressKept, TheXpOfAWinIsInTheSaveFileBeforeTheGameIsKilled) {
    TempDir data, config;
    DataObject before = RunRecords::NewRecord();
    before.saveAge = 3;
    before.playerXP = 10;
    before.levelWinTypes->at(0, 2) = 0; // Gold already
    before.levelsUnlocked->at(0, 3) = 1;
    RunRecords::Write(data.path(), before);

    const RunResult r = RunProgramUntilLine(Args(data, config, ClassicWin(1)), "Ending xp: ");
    ASSERT_EQ(r.exitCode, 128 + 9) << r.err;
    const std::string line = r.err.substr(r.err.rfind("Ending xp: "));
    const int xp = std::stoi(line.substr(std::string("Ending xp: ").size()));
    ASSERT_GT(xp, 0);

    const DataObject saved = RunRecords(data.path()).Saved();
    const int total = before.playerXP + xp;
    EXPECT_EQ(saved.currXPLevel, before.currXPLevel + total / 100);
    EXPECT_EQ(saved.playerXP, total % 100);
    EXPECT_EQ(saved.upgradesAvailable, before.upgradesAvailable + total / 100);
    EXPECT_EQ(saved.levelWinTypes->at(0, 2), 0);
    EXPECT_EQ(saved.totalScrapCount, before.totalScrapCount); // scrap comes only with a better medal
}

// A headless run stopped from outside (a terminal's Ctrl+C, a session or service manager's SIGTERM) ends its
// frame and quits as a player closing the game would: progress saved, the run's summary written.
TEST(ProgressKept, AHeadlessRunStoppedBySignalQuitsAndSaves) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir data, config;
        LiveRun run(Args(data, config, {"--level", "survival:0", "--bot", "--seed", "3", "--frames", "1000000000"}));
        ASSERT_TRUE(run.WaitFor("Autoplay bot is driving the robot")) << run.log();
        const int age = RunRecords(data.path()).Saved().saveAge;
        const RunResult r = run.Stop(signal);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("Asked to stop: quitting"), std::string::npos) << r.err;
        EXPECT_EQ(r.summary.value("mode", ""), "survival") << r.out;
        EXPECT_GT(RunRecords(data.path()).Saved().saveAge, age) << "the quit saves, and ages the record";
    }
}

namespace {

struct CloudLossCase {
    const char* name;
    const char* faults;
};

class CloudLoss : public testing::TestWithParam<CloudLossCase> {};

} // namespace

// The player's progress is in the cloud; the local file is gone and the cloud cannot be read at the next start.
// That run plays from a new record and quits, and the cloud copy is still the player's; the start after it,
// with the cloud readable, brings the progress back.
TEST_P(CloudLoss, AStartThatCannotReadTheCloudLeavesItsCopyIntact) {
    TempDir data, config;
    DataObject progress = RunRecords::NewRecord();
    progress.saveAge = 4;
    progress.playerXP = 30;
    progress.totalScrapCount = 18;
    RunRecords::Write(data.path(), progress);
    const RunResult first = RunProgram(Args(data, config, {"--seconds", "3"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::optional<DataObject> cloudBefore = RunRecords(data.path()).CloudSaved();
    ASSERT_TRUE(cloudBefore.has_value()) << first.err;
    ASSERT_EQ(cloudBefore->playerXP, 30);

    std::filesystem::remove(data.path() / "PlayerData.dat");
    const RunResult blind = RunProgram(Args(data, config, [&] {
        std::vector<std::string> more = ClassicWin(2);
        more.insert(more.end(), {"--services", GetParam().faults});
        return more;
    }()));
    ASSERT_EQ(blind.exitCode, 0) << blind.err;
    ASSERT_EQ(blind.summary.value("result", ""), "victory") << blind.summary.dump();
    EXPECT_EQ(RunRecords(data.path()).CloudSaved(), cloudBefore);

    const RunResult after = RunProgram(Args(data, config, {"--seconds", "3"}));
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.err.find("Using Google Data..."), std::string::npos) << after.err;
    const DataObject saved = RunRecords(data.path()).Saved();
    EXPECT_EQ(saved.playerXP, 30);
    EXPECT_EQ(saved.totalScrapCount, 18);
    EXPECT_EQ(RunRecords(data.path()).CloudSaved()->playerXP, 30);
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudLoss,
                         testing::Values(CloudLossCase{"CloudNeverAnswers", "cloud=never"},
                                         CloudLossCase{"CloudReadFails", "cloud=fail-read"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program wrote the record with every table empty: the game loads it, the bot wins with the weapons
// it finds, and the file written back has this game's tables with the win in them.
TEST(ProgressKept, ARecordWithEveryTableEmptyPlaysAndIsSavedInShape) {
    TempDir data, config;
    DataObject stored;
    stored.saveAge = 2;
    stored.weaponUpgradeData.emplace();
    stored.levelsUnlocked.emplace();
    stored.skinsUnlocked.emplace();
    stored.levelWinTypes.emplace();
    stored.survivalLevelData.emplace();
    RunRecords::Write(data.path(), stored);

    const RunResult r = RunProgram(Args(data, config, ClassicWin(3)));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.summary.value("result", ""), "victory") << r.summary.dump();
    const int medal = RunRecords::MedalValue(r.summary.value("medal", ""));
    ASSERT_LT(medal, 3);

    const DataObject fresh = RunRecords::NewRecord();
    const DataObject saved = RunRecords(data.path()).Saved();
    ASSERT_EQ(saved.weaponUpgradeData->size(), fresh.weaponUpgradeData->size());
    ASSERT_EQ(saved.skinsUnlocked, fresh.skinsUnlocked);
    ASSERT_EQ(saved.survivalLevelData, fresh.survivalLevelData);
    ASSERT_EQ(saved.levelsUnlocked->rows(), fresh.levelsUnlocked->rows());
    ASSERT_EQ(saved.levelsUnlocked->columns(), fresh.levelsUnlocked->columns());
    ASSERT_EQ(saved.levelWinTypes->rows(), fresh.levelWinTypes->rows());
    ASSERT_EQ(saved.levelWinTypes->columns(), fresh.levelWinTypes->columns());
    EXPECT_EQ(saved.levelWinTypes->at(0, 2), medal);
    EXPECT_EQ(saved.levelsUnlocked->at(0, 3), 1);
    EXPECT_EQ(saved.levelsUnlocked->at(1, 0), 1);
    EXPECT_GT(saved.totalScrapCount, 0);
}

namespace {

// In the child: no file may grow any more, as on a full disk (a write past the limit fails, it does not kill).
void FillTheDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit full{};
    getrlimit(RLIMIT_FSIZE, &full);
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
}

// What a first run leaves: a save and the cloud copy of it, which a later run must find again.
struct KeptCopies {
    int localAge = 0;
    std::optional<DataObject> cloud;
};

void FirstRunWithACloudCopy(const TempDir& data, const TempDir& config, KeptCopies* kept) {
    DataObject progress = RunRecords::NewRecord();
    progress.saveAge = 4;
    RunRecords::Write(data.path(), progress);
    const RunResult first = RunProgram(Args(data, config, {"--seconds", "3"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    kept->cloud = RunRecords(data.path()).CloudSaved();
    ASSERT_TRUE(kept->cloud.has_value()) << first.err;
    kept->localAge = RunRecords(data.path()).Saved().saveAge;
}

// The run set up its services, read the cloud copy and compared it with the local one.
void ExpectBothCopiesRead(const RunResult& run, const KeptCopies& kept) {
    EXPECT_EQ(run.err.find("cannot be set up"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(Voltrun) Saved Game Binary Read: Success"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Local age: " + std::to_string(kept.localAge) +
                           ", Google age: " + std::to_string(kept.cloud->saveAge)),
              std::string::npos)
        << run.err;
}

} // namespace

// The disk filled up since the last run: nothing can be saved, but the player is still signed in to the local
// services and the cloud copy is read and compared at start-up.
TEST(ProgressKept, OnAFullDiskTheServicesStoreIsStillRead) {
    TempDir data, config;
    KeptCopies kept;
    ASSERT_NO_FATAL_FAILURE(FirstRunWithACloudCopy(data, config, &kept));

    const RunResult full = RunProgramUntilLine(Args(data, config, {"--seconds", "3"}), "", &FillTheDisk);
    ExpectBothCopiesRead(full, kept);
    // Nothing could be written: both copies are as they were.
    EXPECT_EQ(RunRecords(data.path()).Saved().saveAge, kept.localAge);
    EXPECT_EQ(RunRecords(data.path()).CloudSaved(), kept.cloud);
}

namespace {

// In the child: file permissions hold even for root (the program the child becomes cannot override them).
void RespectPermissions() {
    if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0 || prctl(PR_CAPBSET_DROP, CAP_FOWNER, 0, 0, 0) != 0)
        _exit(77);
}

// The folder itself stays writable: a folder that refuses new files cannot keep progress, and the game refuses
// to start in it. The folder's lock stays writable with it.
void SetFilesWritable(const std::filesystem::path& folder, bool writable) {
    using std::filesystem::perms;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() == "voltrun.lock") continue;
        std::filesystem::permissions(entry.path(), writable ? perms::owner_all : perms::owner_read);
    }
}

} // namespace

// The save and the services store became read-only (copied back from a read-only medium, a locked-down
// profile): the store is opened for reading, the player signs in, and the cloud copy is read and compared.
TEST(ProgressKept, AReadOnlyServicesStoreIsStillRead) {
    TempDir data, config;
    KeptCopies kept;
    ASSERT_NO_FATAL_FAILURE(FirstRunWithACloudCopy(data, config, &kept));

    SetFilesWritable(data.path(), false);
    const RunResult locked = RunProgramUntilLine(Args(data, config, {"--seconds", "3"}), "", &RespectPermissions);
    SetFilesWritable(data.path(), true);
    if (locked.exitCode == 77) GTEST_SKIP() << "this machine does not let a test give up overriding permissions";
    ExpectBothCopiesRead(locked, kept);
    EXPECT_EQ(RunRecords(data.path()).CloudSaved(), kept.cloud);
}
