/*
 * Tests SaveFile on real files: atomic writing, bounded reading and setting a bad file aside. Each
 * test works in a temporary folder of its own, which the fixture creates before it and deletes
 * after it. The failure tests block a path with a folder, then check both the error and what is
 * left on disc.
 */
#include "game/progress/SaveFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("voltrun-savefile-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an aborted run with the same process id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        // Directory order is unspecified, so the names are sorted to make comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder;
};

} // namespace

TEST_F(SaveFileTest, WriteReplacesTheContentsAndLeavesNoTemporaryFile) {
    const fs::path file = folder / "PlayerData.dat";
    SaveFile::WriteAtomically(file, Bytes{1, 2, 3, 4, 5, 6});
    // Shorter than the first write on purpose: bytes left over from the old contents would show up
    // in the read.
    SaveFile::WriteAtomically(file, Bytes{9, 8});
    EXPECT_EQ(SaveFile::Read(file), (Bytes{9, 8}));
    EXPECT_EQ(Files(), std::vector<fs::path>{"PlayerData.dat"});
}

TEST_F(SaveFileTest, WriteCreatesAMissingFolder) {
    const fs::path file = folder / "new" / "PlayerData.dat";
    SaveFile::WriteAtomically(file, Bytes{7});
    EXPECT_EQ(SaveFile::Read(file), Bytes{7});
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFile) {
    const fs::path file = folder / "PlayerData.dat";
    SaveFile::WriteAtomically(file, Bytes{1, 2, 3});
    fs::create_directories(folder / "PlayerData.dat.tmp" / "blocked"); // the temporary file cannot be made
    EXPECT_THROW(SaveFile::WriteAtomically(file, Bytes{4}), std::runtime_error);
    EXPECT_EQ(SaveFile::Read(file), (Bytes{1, 2, 3}));
}

TEST_F(SaveFileTest, WriteOverAFolderFailsWithTheCause) {
    const fs::path file = folder / "PlayerData.dat";
    // The temporary file can be written here, but it cannot replace a folder. The write must
    // therefore fail at its last step, leave the folder alone and remove the temporary file.
    fs::create_directories(file / "inside");
    try {
        SaveFile::WriteAtomically(file, Bytes{4});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("PlayerData.dat"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(folder / "PlayerData.dat.tmp"));
}

TEST_F(SaveFileTest, ReadOfAMissingFileNamesIt) {
    try {
        SaveFile::Read(folder / "nothing.dat");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nothing.dat"), std::string::npos) << e.what();
    }
}

// A save record is a few kilobytes: a file past the bound is refused unread rather than filling the memory.
TEST_F(SaveFileTest, ReadOfAFilePastTheBoundIsRefused) {
    const fs::path file = folder / "PlayerData.dat";
    { std::ofstream(file, std::ios::binary) << std::string(SaveFile::MAX_FILE_BYTES, '\0'); }
    // A file of exactly the maximum size is still read; the single byte appended next is what
    // takes it over the bound.
    EXPECT_EQ(SaveFile::Read(file).size(), SaveFile::MAX_FILE_BYTES);
    { std::ofstream(file, std::ios::app | std::ios::binary) << 'x'; }
    try {
        SaveFile::Read(file);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Save file " + file.string() + " is larger than " +
                                             std::to_string(SaveFile::MAX_FILE_BYTES) + " bytes");
    }
}

TEST_F(SaveFileTest, KeepAsideRenamesWithATimestampAndNeverOverwrites) {
    const fs::path file = folder / "PlayerData.dat";
    SaveFile::WriteAtomically(file, Bytes{1});
    const fs::path first = SaveFile::KeepAside(file);
    SaveFile::WriteAtomically(file, Bytes{2});
    // Both calls usually fall within the same second, so the timestamp alone would give the same
    // name twice and the first copy would be lost.
    const fs::path second = SaveFile::KeepAside(file);

    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(first, second);
    EXPECT_EQ(SaveFile::Read(first), Bytes{1});
    EXPECT_EQ(SaveFile::Read(second), Bytes{2});
    // The counter at the end is optional, because the second name needs none if the clock moved on
    // between the calls.
    const std::regex name(R"(PlayerData\.dat\.corrupt-\d{8}-\d{6}(-\d+)?)");
    EXPECT_TRUE(std::regex_match(first.filename().string(), name)) << first;
    EXPECT_TRUE(std::regex_match(second.filename().string(), name)) << second;
}
