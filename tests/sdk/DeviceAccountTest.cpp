/*
 * Checks how a device account file is made, loaded again, replaced when damaged and carried to
 * another folder. The tests work through LoadOrCreate on files in the test world's data folder and
 * compare the device id and secret it returns. The file is the account's whole identity: the same
 * contents give the same account wherever they lie, and a folder without a file gets a new one.
 */
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "sdk/DeviceAccount.h"
#include "sdk/PrivateFile.h"
#include "tests/support/TestWorld.h"

using sdk::DeviceAccount;

namespace {

class DeviceAccountTest : public voltrun::WorldTest {
  protected:
    std::filesystem::path file() const { return tw.dataDir() / DeviceAccount::FILE_NAME; }
    std::string Text() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_F(DeviceAccountTest, TheFirstUseMakesARandomAccountOnlyTheOwnerCanReadAndLaterUsesKeepIt) {
    ::umask(022); // the usual umask would leave a plain file readable by everyone
    std::string error;
    bool created = false;
    auto first = DeviceAccount::LoadOrCreate(file(), &error, &created);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(created);
    EXPECT_EQ(first->deviceId().size(), DeviceAccount::ID_HEX);
    EXPECT_EQ(first->secret().size(), DeviceAccount::SECRET_HEX);
    EXPECT_TRUE(sdk::PrivateFile::IsOwnerOnly(file()));
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));

    auto again = DeviceAccount::LoadOrCreate(file(), &error, &created);
    ASSERT_TRUE(again);
    // The flag still holds true from the first call, so this also shows that loading an existing
    // file writes false to it.
    EXPECT_FALSE(created);
    EXPECT_EQ(again->deviceId(), first->deviceId());
    EXPECT_EQ(again->secret(), first->secret());

    // Another data folder is another device.
    auto other = DeviceAccount::LoadOrCreate(tw.dataDir() / "other" / DeviceAccount::FILE_NAME, &error);
    // The test does not make the "other" folder, so LoadOrCreate has to make it on the way.
    ASSERT_TRUE(other);
    EXPECT_NE(other->deviceId(), first->deviceId());
    EXPECT_NE(other->secret(), first->secret());
}

TEST_F(DeviceAccountTest, ADamagedAccountFileIsKeptAsideBeforeANewAccountIsMade) {
    // One kind of damage each: no JSON at all, a missing secret, values that are too short,
    // upper-case hex digits in the id, and an id that is a number instead of text.
    const char* damaged[] = {
        "not json",
        R"({"deviceId":"0123456789abcdef0123456789abcdef"})",
        R"({"deviceId":"0123456789abcdef","secret":"00"})",
        R"({"deviceId":"0123456789ABCDEF0123456789ABCDEF","secret":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"})",
        R"({"deviceId":7,"secret":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Empties the folder so that the count below sees only the file kept aside in this round.
        for (const auto& e : std::filesystem::directory_iterator(tw.dataDir())) std::filesystem::remove(e.path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // account is loaded.
        std::ofstream(file()) << text;
        std::string error;
        bool created = false;
        auto account = DeviceAccount::LoadOrCreate(file(), &error, &created);
        ASSERT_TRUE(account) << error;
        EXPECT_TRUE(created);
        int keptAside = 0;
        // rfind with position 0 matches at the start of the name only, so this is a prefix test
        // that leaves the rest of the name open.
        for (const auto& e : std::filesystem::directory_iterator(tw.dataDir()))
            if (e.path().filename().string().rfind(std::string(DeviceAccount::FILE_NAME) + ".corrupt-", 0) == 0) {
                std::ifstream in(e.path());
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
                ++keptAside;
            }
        EXPECT_EQ(keptAside, 1);
        EXPECT_TRUE(DeviceAccount::Parse(Text()));
    }
}

TEST_F(DeviceAccountTest, AnAccountCopiedToAnotherDataFolderIsTheSameAccount) {
    std::string error;
    auto first = DeviceAccount::LoadOrCreate(file(), &error);
    ASSERT_TRUE(first);
    const std::filesystem::path second = tw.dataDir() / "second" / DeviceAccount::FILE_NAME;
    // copy_file does not make missing folders, so the target's folder has to exist first.
    std::filesystem::create_directories(second.parent_path());
    std::filesystem::copy_file(file(), second);
    auto copy = DeviceAccount::LoadOrCreate(second, &error);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->deviceId(), first->deviceId());
    EXPECT_EQ(copy->secret(), first->secret());
}
