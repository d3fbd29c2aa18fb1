#include <csignal>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include "sdk/SqlStatement.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

// Binary mode keeps every byte as stored, which the later comparison of damaged files relies on.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The kept file's name continues after the prefix, so files are matched by their start.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("services.sqlite.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

enum class Damage { NotADatabase, DamagedPages };

class UnreadableStore : public SdkTest, public ::testing::WithParamInterface<Damage> {};

} // namespace

TEST_P(UnreadableStore, IsMovedAsideWithOneErrorAndANewStoreWorks) {
    const std::filesystem::path file = tw.dataDir() / "services.sqlite";
    if (GetParam() == Damage::NotADatabase) {
        // A file of plain letters lacks the header by which SQLite recognises a database.
        std::ofstream(file, std::ios::binary) << std::string(4096, 'Z');
    } else {
        SignIn();
        // Forty saves of 3000 bytes hold 120,000 bytes, so the file reaches beyond the 36,864
        // bytes up to which the damage below extends.
        for (int i = 0; i < 40; ++i) Write("slot" + std::to_string(i), std::vector<std::uint8_t>(3000, 1), "d");
        // The store must be closed before its file is overwritten, or the open connection could
        // still write to it.
        services.reset();
        // Overwrite pages past the header: SQLite still recognises the file, but its tables are damaged.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);
        const std::string junk(std::size_t{8} * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string damaged = ReadFile(file);
    // Clears earlier messages, so that the single error counted below belongs to the reopening.
    log().Clear();
    MakeServices();
    SignIn();
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1);
    const auto aside = KeptAside(tw.dataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(services->database().keptAside(), aside[0]);

    ASSERT_EQ(Write("voltrun_save", {1, 2, 3}, "fresh").first, SavedGameRequestStatus::Success);
    Restart();
    SignIn();
    EXPECT_EQ(Read("voltrun_save").second, (std::vector<std::uint8_t>{1, 2, 3}));
    // Still one file after another restart: the replacement store opened normally and was not
    // moved aside as well.
    EXPECT_EQ(KeptAside(tw.dataDir()).size(), 1u) << "the new store is readable";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableStore, ::testing::Values(Damage::NotADatabase, Damage::DamagedPages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return info.param == Damage::NotADatabase ? "NotADatabase" : "DamagedPages";
                         });

TEST_F(SdkTest, AStoreFromANewerVersionIsKeptAside) {
    SignIn();
    services.reset();
    {
        // The inner block closes this connection before the services open the same file. The file
        // itself is intact, and only its version number of 99 makes the store set it aside.
        LocalDatabase db(tw.dataDir() / "services.sqlite");
        ASSERT_TRUE(db.Open());
        ASSERT_TRUE(SqlStatement(db, "PRAGMA user_version = 99").Run());
    }
    MakeServices();
    SignIn();
    EXPECT_EQ(KeptAside(tw.dataDir()).size(), 1u);
}

TEST_F(SdkTest, TheStoreUsesOneFileInTheDataFolder) {
    SignIn();
    Write("s", {1}, "d");
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "services.sqlite"));
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

namespace {

// Makes every file this process writes unable to grow, as on a full disk, while it exists.
class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of ending the process
        rlimit full = saved_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

// On a full disk nothing can be written, but the store already there is the player's profile and cloud copy:
// it opens, the player signs in and reads; only writes fail, each with its status.
TEST_F(SdkTest, AFullDiskStillOpensTheStoreForReading) {
    SignIn();
    Write("slot", {7, 7}, "before");
    services.reset();
    FullDisk full;
    MakeServices();
    SignIn();
    EXPECT_EQ(Read("slot"), std::make_pair(SavedGameRequestStatus::Success, std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(Write("slot", {8}, "after").first, SavedGameRequestStatus::InternalError);
    EXPECT_EQ(Read("slot").second, (std::vector<std::uint8_t>{7, 7}));
}
