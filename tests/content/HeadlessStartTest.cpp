// A start that draws nothing, as a headless run's: the pictures made for the screen are left unpainted.
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "content/GameModules.h"
#include "content/levels/LevelContent.h"
#include "content/robot/RobotContent.h"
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
    const content::ContentHold hold = content::RegisterAll(world());
    world().LoadScene(0);
    tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900);
    ASSERT_EQ(world().activeSceneIndex(), 1);
    tw.Step(30);
    const char* const pictures[] = {
        "Menu Star", "Menu Padlock", "Menu Disc", "Menu Ring", "Menu Chevron", "Menu Gear", "Control Disc",
    };
    for (const char* name : pictures) {
        const engine::Texture* texture = modules.render().assets().FindTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->waitsToBePainted()) << name;
    }
    // The robot's skins live with the level content that made them.
    const std::vector<const engine::Texture*>& skins = content::LevelsOf(hold).robot().skinTextures();
    EXPECT_EQ(skins.size(), 7u);
    for (const engine::Texture* skin : skins) EXPECT_TRUE(skin->waitsToBePainted()) << skin->name();
}
