// A start that draws nothing, as a headless run's: the pictures made for the screen are left unpainted.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "tests/support/TestWorld.h"

namespace {

class HeadlessStartTest : public voltrun::WorldTest {
  protected:
    content::GameModules modules{world()};
};

} // namespace

TEST_F(HeadlessStartTest, TheMenuOfARunThatDrawsNothingPaintsNoPicture) {
    modules.render().SetGatherWhileHeadless(false);
    content::RegisterAll(world());
    world().LoadScene(0);
    for (int i = 0; i < 900 && world().activeSceneIndex() != 1; ++i) tw.Step();
    ASSERT_EQ(world().activeSceneIndex(), 1);
    tw.Step(30);
    const char* const pictures[] = {
        "Menu Star",         "Menu Padlock",          "Menu Disc",
        "Menu Ring",         "Menu Chevron",          "Menu Gear",
        "Control Disc",      "Robot Skin Yellow",     "Robot Skin Blue",
        "Robot Skin Green",  "Robot Skin Abstract",   "Robot Skin Camo",
        "Robot Skin Frosty", "Robot Skin MoltenCore",
    };
    for (const char* name : pictures) {
        const engine::Texture* texture = modules.render().assets().FindTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->waitsToBePainted()) << name;
    }
}
