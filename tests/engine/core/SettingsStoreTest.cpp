/*
 * Checks that settings outlast a restart of the test world, that a value is read back only as the
 * kind it was stored as, and that a broken file gives defaults. Each change is followed by a step
 * before the restart.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(SettingsStoreTest, ValuesSurviveARestartAndKindsAreKeptApart) {
    voltrun::TestWorld tw;
    SettingsStore& s = tw->settings();
    EXPECT_FALSE(s.HasKey("Music Volume"));
    EXPECT_FLOAT_EQ(s.GetFloat("Music Volume", -3.5f), -3.5f);
    s.SetFloat("Music Volume", -35.0f);
    s.SetInt("Use 30 FPS", 1);
    s.SetString("Name", "Robo");
    tw.Step();
    tw.Restart();
    SettingsStore& again = tw->settings();
    EXPECT_FLOAT_EQ(again.GetFloat("Music Volume"), -35.0f);
    EXPECT_EQ(again.GetInt("Use 30 FPS"), 1);
    EXPECT_EQ(again.GetString("Name"), "Robo");
    // An int asked for as a float (and the reverse) gives the default.
    EXPECT_FLOAT_EQ(again.GetFloat("Use 30 FPS", 9.0f), 9.0f);
    EXPECT_EQ(again.GetInt("Music Volume", 4), 4);
    EXPECT_FALSE(std::filesystem::exists(tw.configDir() / "settings.json.tmp"));
}

TEST(SettingsStoreTest, ACorruptFileMeansDefaultsAndOneError) {
    voltrun::TestWorld tw;
    tw->settings().SetInt("Rated App", 1);
    tw.Step();
    {
        // The inner scope closes the stream, so the text is in the file before the restart reads
        // it.
        std::ofstream out(tw.configDir() / "settings.json", std::ios::trunc);
        out << "{ this is not json";
    }
    tw.Restart();
    EXPECT_FALSE(tw->settings().HasKey("Rated App"));
    EXPECT_EQ(tw.log().CountLevel(LogLevel::Error), 1);
    tw->settings().SetInt("Rated App", 0);
    tw.Step();
    tw.Restart();
    // The default of 5 differs from the stored 0, so a 0 can only come from the file.
    EXPECT_EQ(tw->settings().GetInt("Rated App", 5), 0);
}
