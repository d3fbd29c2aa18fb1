/*
 * Runs the program on a private copy of its data tables in which one entry has been spoiled, and
 * expects exit code 1, a message naming that entry, and no save files. A case names the table, the
 * edit and the message; the test copies the tables, applies the edit to the parsed JSON and writes
 * it back. The path of the copy reaches the child through a global and a hook that runs between
 * fork and exec, so the global must be set before the run begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

namespace {

// The game's data folder of the run under way (the child reads it before starting the program).
std::string gameData;

// A plain function without parameters, because the hook is a bare function pointer and cannot
// carry a captured path. It runs in the forked child, so the test process keeps its own
// environment.
void UseGameData() { setenv("VOLTRUN_DATA", gameData.c_str(), 1); }

// The file is relative to the game data folder. The message is what must directly follow "The game
// stopped: " in the error output.
struct RefusalCase {
    const char* name;
    const char* file;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
};

class DataRefusal : public testing::TestWithParam<RefusalCase> {};

} // namespace

// Tables a designer (or a damaged install) got wrong stop the game at start-up with the entry named, before
// anything is built from them or written anywhere.
TEST_P(DataRefusal, ABadEntryStopsTheStartWithItsName) {
    const RefusalCase& c = GetParam();
    TempDir root;
    const std::filesystem::path game = root.path() / "game";
    // The data folder sits one level down, so a save name of "../escaped" would land in "saves",
    // still inside the temporary folder, where the test can look for it.
    const std::filesystem::path data = root.path() / "saves" / "data";
    std::filesystem::copy(engine::Paths::GameDataDir(), game, std::filesystem::copy_options::recursive);
    nlohmann::json table;
    {
        // The braces close the reading stream before the same file is opened for writing. The
        // braces below do the same for the writing stream, so the whole table is on disk when the
        // program reads it.
        std::ifstream in(game / c.file);
        in >> table;
    }
    c.edit(table);
    {
        std::ofstream out(game / c.file, std::ios::trunc);
        out << table.dump(2);
    }
    gameData = game.string();
    TempDir config;
    const RunResult r = RunProgramWith(
        {"--headless", "--frames", "30", "--data-dir", data.string(), "--config-dir", config.path().string()},
        &UseGameData);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(std::string("The game stopped: ") + c.message), std::string::npos) << r.err;
    // This matters for the case with the save name outside the folder; for the others it holds
    // trivially.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "saves" / "escaped.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "PlayerData.dat"));
}

// The last argument turns a case's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, DataRefusal,
    testing::Values(
        RefusalCase{"AnEnemyPoolOfAThousandMillion", "levels.json",
                    [](nlohmann::json& t) { t["pools"]["zombies"][1]["poolAmount"] = 1000000000; },
                    "levels.json: level tables: pools.zombies[1].poolAmount is 1000000000, outside [1, 1000]"},
        RefusalCase{"ASaveFileNameOutsideTheDataFolder", "progress.json",
                    [](nlohmann::json& t) { t["localSaveFileName"] = "../escaped"; },
                    "progress configuration: \"localSaveFileName\" must be a plain file name"},
        RefusalCase{"ALevelTableOfAThousandMillionLevels", "progress.json",
                    [](nlohmann::json& t) { t["numLevelVariants"] = 1000000000; },
                    "progress configuration: \"numLevelVariants\" is 1000000000, outside [0, 100]"},
        RefusalCase{"AMainMenuLayoutWithoutTheButtonTheMenuBinds", "ui/home.json",
                    [](nlohmann::json& t) {
                        // Home Screen / Home Buttons: the first big button goes.
                        nlohmann::json& buttons = t["elements"][0]["children"][0]["children"];
                        for (auto it = buttons.begin(); it != buttons.end(); ++it)
                            if ((*it)["name"] == "Classic Button") {
                                // Erasing invalidates the iterator, so the loop has to stop here.
                                buttons.erase(it);
                                break;
                            }
                    },
                    "home.json: no element \"Classic Button\" (a button), which the game binds to"},
        RefusalCase{"AThemeColourThatIsNoColour", "ui/theme.json",
                    [](nlohmann::json& t) { t["colours"]["cyan"] = "bright"; },
                    "theme.json: \"colours.cyan\" must be a list of 4 numbers"}),
    [](const auto& info) { return std::string(info.param.name); });
