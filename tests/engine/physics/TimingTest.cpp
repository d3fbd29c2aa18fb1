#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::Vec3;

// The physics times its steps and rays only between StartTiming and StopTiming; Bullet's own step is a part of
// the step.
TEST_F(PhysicsTest, TimingCoversTheStepsAndRaysBetweenStartAndStop) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Ball("Ball", Vec3(0, 0.5f, 0));
    world().Step(0.1f);
    engine::RaycastHit hit;
    physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit);
    EXPECT_EQ(physics.timing().steps, 0);
    EXPECT_EQ(physics.timing().rays, 0);

    physics.StartTiming();
    const float dt = world().fixedDeltaTime();
    for (int i = 0; i < 5; ++i) physics.PhysicsStep(world(), dt);
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    physics.StopTiming();
    physics.PhysicsStep(world(), dt);
    physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit);

    const engine::PhysicsWorld::Timing& t = physics.timing();
    EXPECT_EQ(t.steps, 5);
    EXPECT_EQ(t.rays, 1);
    EXPECT_GT(t.librarySeconds, 0.0);
    EXPECT_GT(t.stepSeconds, t.librarySeconds);
    EXPECT_GT(t.raySeconds, 0.0);

    physics.StartTiming();
    EXPECT_EQ(physics.timing().steps, 0);
    EXPECT_EQ(physics.timing().stepSeconds, 0.0);
}

} // namespace
} // namespace voltrun
