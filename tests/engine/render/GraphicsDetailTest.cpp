/*
 * Checks how GraphicsDetail settles on Low or High. A table of cases feeds Choose a stored setting
 * and a device name, then reads back the level and whether the choice was automatic. A second test
 * feeds frame times through FrameTook to show that slow frames lower an automatic choice, that the
 * lowered level outlasts another Choose, and that a level set by the player is left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SettingsStore.h"
#include "engine/render/GraphicsDetail.h"

using engine::GraphicsDetail;

namespace {

struct Choice {
    const char* name;
    const char* setting; // null: no setting
    const char* device;
    GraphicsDetail::Level level;
    bool automatic;
};

class GraphicsDetailChoice : public ::testing::TestWithParam<Choice> {};

} // namespace

TEST_P(GraphicsDetailChoice, TheSettingDecidesAndOtherwiseTheDevice) {
    const Choice& c = GetParam();
    engine::SettingsStore settings;
    // With no setting the key stays absent from the store, which is a different case from a stored
    // value that is not recognised, such as "Ultra". Both must end in an automatic choice.
    if (c.setting) settings.SetString(GraphicsDetail::KEY, c.setting);
    GraphicsDetail detail;
    detail.Choose(settings, c.device);
    EXPECT_EQ(detail.level(), c.level);
    EXPECT_EQ(detail.isAutomatic(), c.automatic);
    // Holds whoever decided the level: "High" on llvmpipe gives level High and still reports a
    // software renderer.
    EXPECT_EQ(detail.onSoftwareRenderer(), GraphicsDetail::IsSoftwareRenderer(c.device));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsDetailChoice,
    ::testing::Values(
        Choice{"Llvmpipe", nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsDetail::Level::Low, true},
        Choice{"Softpipe", nullptr, "softpipe", GraphicsDetail::Level::Low, true},
        Choice{"Radeon", nullptr, "AMD Radeon RX 6600 (radeonsi, navi23)", GraphicsDetail::Level::High, true},
        Choice{"HighSetOnLlvmpipe", "High", "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsDetail::Level::High, false},
        Choice{"LowSetOnGeForce", "Low", "NVIDIA GeForce RTX 3060", GraphicsDetail::Level::Low, false},
        Choice{"UnknownSettingOnGeForce", "Ultra", "NVIDIA GeForce RTX 3060", GraphicsDetail::Level::High, true}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

TEST(GraphicsDetail, SlowFramesLowerAnAutomaticChoiceForTheRestOfTheRun) {
    engine::SettingsStore settings;
    GraphicsDetail detail;
    detail.Choose(settings, "NVIDIA GeForce RTX 3060");
    for (int i = 0; i < GraphicsDetail::SLOW_WINDOW; ++i) detail.FrameTook(1.0 / 60.0);
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::High) << "60 frames per second is fast enough";
    // A stall (a level loading) is not a slow machine.
    for (int i = 0; i < GraphicsDetail::SLOW_WINDOW; ++i) detail.FrameTook(i == 0 ? 3.0 : 1.0 / 60.0);
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::High);
    for (int i = 0; i < 2 * GraphicsDetail::SLOW_WINDOW; ++i) detail.FrameTook(1.0 / 30.0);
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::Low);
    detail.Choose(settings, "NVIDIA GeForce RTX 3060");
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::Low) << "choosing again keeps the lowered detail";
    // The player's own choice still wins.
    settings.SetString(GraphicsDetail::KEY, GraphicsDetail::HIGH);
    detail.Choose(settings, "NVIDIA GeForce RTX 3060");
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::High);
    // The same run of slow frames that lowered the automatic choice above must not touch a level
    // that was set.
    for (int i = 0; i < 2 * GraphicsDetail::SLOW_WINDOW; ++i) detail.FrameTook(1.0 / 30.0);
    EXPECT_EQ(detail.level(), GraphicsDetail::Level::High);
}
