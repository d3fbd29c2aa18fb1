/*
 * Checks how the local store behaves when its file cannot be used: it is moved aside unchanged and
 * an empty store takes its place. Damage is done to the file on disk while the services are
 * closed, then they are made again and a sign-in follows. The tests look at the files in the data
 * folder, the error count in the log and whether saved games can be written and read afterwards.
 */
#include <fstream>
#include <iterator>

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
