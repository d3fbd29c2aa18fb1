/*
 * Checks how screenshot files are numbered and that a run without a display takes none. Both tests
 * work in the data folder of their own TestWorld.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/GameModules.h"
#include "content/ScreenshotKey.h"
#include "engine/input/InputModule.h"
#include "tests/support/TestWorld.h"

TEST(ScreenshotKey, NumbersFilesFromTheFirstFreeNumber) {
    voltrun::TestWorld tw;
    const auto folder = tw.dataDir() / "Screenshots";
    std::filesystem::create_directories(folder);
    // An empty folder starts at 0001; with 0001 and 0002 present the next is 0003.
    EXPECT_EQ(content::ScreenshotKey::NextFile(folder).filename(), "Screenshot_0001.png");
    std::ofstream(folder / "Screenshot_0001.png") << "x";
    std::ofstream(folder / "Screenshot_0002.png") << "x";
    EXPECT_EQ(content::ScreenshotKey::NextFile(folder).filename(), "Screenshot_0003.png");
}

TEST(ScreenshotKey, AHeadlessRunIgnoresTheKey) {
    voltrun::TestWorld tw;
    content::GameModules modules(tw.world());
    modules.input().SetKey(engine::KeyCode::F12, true);
    tw.Step(2);
    // The missing folder shows that the key press saved nothing there.
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "Screenshots"));
}
