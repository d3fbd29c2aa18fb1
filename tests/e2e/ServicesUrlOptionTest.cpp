#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/LoopbackPort.h"

using namespace voltrun::e2e;

TEST(ServicesUrlOption, AnAddressThatIsNotAServicesAddressIsABadArgument) {
    for (const char* url : {"ftp://127.0.0.1:8780", "127.0.0.1:8780", "http://user:secret@127.0.0.1/", "http://h/?x"}) {
        const RunResult r = RunProgram({"--services-url", url});
        EXPECT_EQ(r.exitCode, 2) << url;
        EXPECT_NE(r.err.find("--services-url"), std::string::npos) << r.err;
    }
    EXPECT_NE(RunProgram({"--help"}).out.find("--services-url"), std::string::npos);
}

// With the server away from the start, the game takes the sign-in failure path and plays on its local copy; the
// settings key chooses the server as the option does.
TEST(ServicesUrlOption, AServerAwayFromTheStartIsAFailedSignInAndTheGameGoesOn) {
    const std::string url = "http://127.0.0.1:" + std::to_string(voltrun::DeadLoopbackPort());
    TempDir data, config;
    std::ofstream(config.path() / "settings.json") << R"({"Services URL": ")" << url << R"("})";
    const RunResult r = RunProgram({"--headless", "--frames", "600", "--data-dir", data.path(), "--config-dir",
                                    config.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Game services: using the server at " + url), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Authentication failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Google Load Data Failed"), std::string::npos) << r.err;
    EXPECT_EQ(r.summary.value("scene", ""), "Main Menu") << r.summary.dump();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "PlayerData.dat"));
}
