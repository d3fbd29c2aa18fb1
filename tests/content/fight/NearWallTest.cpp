#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/content/fight/SurvivalFightFixture.h"

namespace voltrun {
namespace {

using NearWallTest = SurvivalFightTest;

// The drawing of one of the arena's walls.
engine::MeshRenderer* WallDrawing(engine::Engine& world, const char* name) {
    engine::GameObject* wall = world.Find(name);
    engine::Transform* model = wall ? wall->transform().Find("Model") : nullptr;
    return model ? model->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// The camera looks in over the east wall: while the robot hugs that wall it is drawn see-through, so the robot
// stays in sight, and solid again once the robot moves off. The walls the camera looks at stay solid.
TEST_F(NearWallTest, TheWallOnTheCamerasSideIsSeenThroughWhileTheRobotHugsIt) {
    engine::GameObject* robot = world().FindWithTag("Player");
    engine::MeshRenderer* east = WallDrawing(world(), "Wall East");
    engine::MeshRenderer* west = WallDrawing(world(), "Wall West");
    ASSERT_TRUE(robot && east && west);
    engine::Material* solid = east->material();
    ASSERT_EQ(solid->blend(), engine::Material::Blend::Opaque);
    const float innerFace = east->transform().position().x - east->transform().lossyScale().x * 0.5f;

    auto placeAt = [&](float x) {
        engine::Vec3 p = robot->transform().position();
        robot->transform().SetPosition(engine::Vec3(x, p.y, 0.0f));
        tw.Step();
    };
    placeAt(innerFace - 0.8f);
    EXPECT_NE(east->material(), solid);
    EXPECT_EQ(east->material()->blend(), engine::Material::Blend::AlphaBlend);
    EXPECT_LT(east->material()->inputs().color.a, 1.0f);
    EXPECT_EQ(west->material(), solid);

    placeAt(0.0f);
    EXPECT_EQ(east->material(), solid);
}

} // namespace
} // namespace voltrun
