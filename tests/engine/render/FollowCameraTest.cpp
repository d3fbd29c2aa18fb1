/*
 * Moves a robot about and checks where a FollowCamera ends up after the world steps. The camera
 * aims for the target's position plus a fixed offset: it jumps there for a new target, then closes
 * the gap gradually unless its damping is zero. The last test destroys the target while it is
 * being followed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/FollowCamera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class FollowCameraTest : public voltrun::WorldTest {
protected:
    void SetUp() override {
        robot = &world().CreateObject("Robot");
        camera = &world().CreateObject("Camera").AddComponent<FollowCamera>();
        camera->SetFollowOffset(Vec3(0, 10, -5));
    }
    GameObject* robot = nullptr;
    FollowCamera* camera = nullptr;
};

} // namespace

TEST_F(FollowCameraTest, GoesStraightToANewTargetThenTrailsItSmoothly) {
    robot->transform().SetPosition(Vec3(4, 0, 4));
    camera->SetFollow(&robot->transform());
    camera->SetLookAt(&robot->transform());
    tw.Step();
    const Vec3 camPos = camera->transform().position();
    // Target (4, 0, 4) plus offset (0, 10, -5) is (4, 10, -1), reached in a single step.
    EXPECT_LT(glm::length(camPos - Vec3(4, 10, -1)), 1e-4f);
    const Vec3 toRobot = glm::normalize(Vec3(4, 0, 4) - camPos);
    EXPECT_GT(glm::dot(camera->transform().forward(), toRobot), 0.9999f);

    robot->transform().SetPosition(Vec3(14, 0, 4));
    tw.Step();
    const float x = camera->transform().position().x;
    EXPECT_GT(x, 4.0f);
    EXPECT_LT(x, 14.0f) << "smoothed, not snapped";
    tw.Simulate(3.0f);
    EXPECT_NEAR(camera->transform().position().x, 14.0f, 1e-2f);
}

TEST_F(FollowCameraTest, ZeroDampingFollowsExactly) {
    camera->SetPositionDamping(0.0f);
    camera->SetFollow(&robot->transform());
    tw.Step();
    robot->transform().SetPosition(Vec3(-3, 1, 2));
    // The first step would jump to the new target at any damping, so only this second one, after
    // the move, tests zero damping. (-3, 1, 2) plus the offset is (-3, 11, -3).
    tw.Step();
    EXPECT_LT(glm::length(camera->transform().position() - Vec3(-3, 11, -3)), 1e-5f);
}

TEST_F(FollowCameraTest, ADestroyedTargetIsDroppedAndTheCameraStays) {
    camera->SetFollow(&robot->transform());
    tw.Step();
    const Vec3 before = camera->transform().position();
    world().Destroy(*robot);
    tw.Step(3);
    // The camera was given a bare pointer to the robot's transform, so it must clear it once the
    // robot is gone.
    EXPECT_EQ(camera->follow(), nullptr);
    EXPECT_EQ(camera->transform().position(), before);
}
