/*
 * Runs WholeFile::Read over a table of paths, size bounds and link rules, and checks the status,
 * bytes, message and error code of each result. The fixture gives the test a temporary folder of
 * its own, emptied before and removed after.
 */
#include "engine/core/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::WholeFile;
using Status = WholeFile::Status;
using Links = WholeFile::Links;

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("voltrun-wholefile-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path folder;
};

} // namespace

// What a read finds, by what lies at the path and the bound it is read with.
TEST_F(WholeFileTest, AReadGivesTheWholeFileOrSaysWhyNot) {
    const std::string text(70000, 'x'); // past one read block
    const fs::path exact = Write("exact.json", text);
    const fs::path empty = Write("empty.json", "");
    const fs::path link = folder / "link.json";
    fs::create_symlink(exact, link);
    fs::create_directories(folder / "folder.json");
    struct Case {
        const char* what;
        fs::path path;
        std::size_t maxBytes;
        Links links;
        Status status;
        std::string bytes;
        std::string message;
    };
    // The bound is inclusive: 70000 bytes pass with a bound of 70000 and fail with 69999.
    // /dev/zero reports no useful size, so the bound has to hold while reading. A folder can be
    // opened but not read, which is why it gives CannotRead, while a refused link already fails to
    // open.
    const Case cases[] = {
        {"a file of exactly the bound", exact, text.size(), Links::Follow, Status::Read, text, ""},
        {"an empty file", empty, 10, Links::Follow, Status::Read, "", ""},
        {"a file one byte past the bound", exact, text.size() - 1, Links::Follow, Status::TooLarge, "",
         exact.string() + " is larger than 69999 bytes"},
        {"an endless file of no known size", "/dev/zero", 100000, Links::Follow, Status::TooLarge, "",
         "/dev/zero is larger than 100000 bytes"},
        {"no file", folder / "none.json", 10, Links::Follow, Status::Missing, "",
         "Cannot open " + (folder / "none.json").string() + ": No such file or directory"},
        {"a folder", folder / "folder.json", 10, Links::Follow, Status::CannotRead, "",
         "Cannot read " + (folder / "folder.json").string() + ": Is a directory"},
        {"a link that may be followed", link, text.size(), Links::Follow, Status::Read, text, ""},
        {"a link that may not", link, text.size(), Links::Refuse, Status::CannotOpen, "",
         "Cannot open " + link.string() + ": Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const WholeFile::Result r = WholeFile::Read(c.path, c.maxBytes, c.links);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_EQ(r.ok(), c.status == Status::Read) << c.what;
        // Compared inside EXPECT_TRUE so that a failure prints the size instead of 70000
        // characters.
        EXPECT_TRUE(r.bytes == c.bytes) << c.what << ": " << r.bytes.size() << " bytes";
        EXPECT_EQ(r.message, c.message) << c.what;
        // An error code comes only with a failed open or read; TooLarge has a message but leaves
        // it zero.
        EXPECT_EQ(r.error != 0,
                  c.status == Status::Missing || c.status == Status::CannotOpen || c.status == Status::CannotRead)
            << c.what;
    }
}
