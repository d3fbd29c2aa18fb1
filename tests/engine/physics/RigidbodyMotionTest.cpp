/*
 * Checks how bodies move: rolling, force modes, gravity, frozen axes, teleports, the spin limit,
 * kinematic pushing and non-finite input. Each test builds its bodies with the fixture, sets them
 * up through Rigidbody, advances time and reads the result from the transform or the body. Tests
 * that need an exact number of physics steps call PhysicsStep directly with 0.02 s, while the
 * others advance the whole world through tw. Forces wait for the next step, so a velocity read
 * straight after AddForce is still the old one.
 */
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vec3;

struct PushCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool rolls;
};

class SpherePushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(SpherePushTest, SphereRollsWhenFreeAndSlidesWhenRotationIsLocked) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::GameObject& ball = Ball("Player", Vec3(0, 0.5f, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetConstraints(GetParam().constraints);
    // Rolling at the full push speed would need 3 / 0.5 = 6 rad/s, so a limit of 50 cannot hide
    // the spin being measured.
    rb.SetMaxAngularVelocity(50.0f);
    tw.Simulate(0.5f); // settle on the floor
    // Taken after settling, so that the angle below covers just the motion caused by the push.
    const engine::Quat before = ball.transform().rotation();

    rb.AddForce(Vec3(3, 0, 0), ForceMode::VelocityChange);
    tw.Simulate(0.5f);

    // Without any loss the ball would travel 3 * 0.5 = 1.5 units; a third of that leaves room for
    // friction, which turns part of the speed into spin.
    EXPECT_GT(ball.transform().position().x, 0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    const float spin = glm::length(rb.angularVelocity());
    const float turned = engine::Math::Angle(before, ball.transform().rotation());
    if (GetParam().rolls) {
        // Rolling without slipping about -Z for motion along +X: w = v / r.
        EXPECT_GT(spin, 1.0f);
        EXPECT_LT(rb.angularVelocity().z, 0.0f);
        EXPECT_GT(turned, 20.0f);
    } else {
        // With rotation locked, friction with the floor can slow the ball but must not turn it, so
        // both spin and angle stay near zero.
        EXPECT_LT(spin, 1e-4f);
        EXPECT_LT(turned, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, SpherePushTest,
                         ::testing::Values(PushCase{"Free", RigidbodyConstraints::None, true},
                                           PushCase{"RotationLocked", RigidbodyConstraints::FreezeRotation, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expected; // velocity after one 0.02 s step of a 2 kg body pushed with 10 along x
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesVelocityByItsRule) {
    engine::GameObject& ball = Ball("Ball", Vec3(0, 5, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetMass(2.0f);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    tw.Step(2); // the body is in the simulation
    rb.AddForce(Vec3(10, 0, 0), GetParam().mode);
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f) << "applied at the next step";
    // Called directly so that exactly one 0.02 s step passes between the two readings.
    physics.PhysicsStep(world(), 0.02f);
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f);
    // A force left in the body after its step would add to the velocity again here, for example 5
    // becoming 10 in the Impulse case.
    physics.PhysicsStep(world(), 0.02f);
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f) << "applied once";
}

// Mass divides Force and Impulse, and the step time scales Force and Acceleration. With 10 on 2 kg
// over 0.02 s the results are 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnlyWhenTheyUseIt) {
    // The three balls stand 5 units apart with a radius of 0.5, so none touches another on the way
    // down.
    engine::GameObject& falling = Ball("A", Vec3(0, 10, 0));
    engine::GameObject& floating = Ball("B", Vec3(5, 10, 0));
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    engine::GameObject& kinematic = Ball("C", Vec3(10, 10, 0));
    kinematic.GetComponent<Rigidbody>()->SetIsKinematic(true);
    tw.Simulate(1.0f);
    // Free fall for about a second: 4.9 units, drag aside.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 4.9f, 0.3f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, FrozenPositionAxisHoldsAgainstGravity) {
    engine::GameObject& ball = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The upward speed of 5 and gravity both act on the frozen axis and must leave y exactly
    // unchanged, while x still covers 1 * 0.5 = 0.5 units.
    rb.SetVelocity(Vec3(1, 5, 0));
    tw.Simulate(0.5f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TeleportByCodeMovesTheBodyAndKeepsItsVelocity) {
    engine::GameObject& ball = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(Vec3(2, 0, 0));
    tw.Simulate(0.2f);
    // Writing the transform after the body has been simulated must move the body too; otherwise
    // the next step would put the ball back on its old path. One step later x is 100 + 2 * 0.02 =
    // 100.04.
    ball.transform().SetPosition(Vec3(100, 3, 0));
    physics.PhysicsStep(world(), 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 100.0f + 2.0f * 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, RotationSetDirectlyTurnsABodyWithLockedRotation) {
    engine::GameObject& ball = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    tw.Step(2);
    const engine::Quat target = engine::Math::Euler(0, 90, 0);
    // The lock stops the simulation from turning the body, but a rotation set by code still has to
    // arrive and stay through the following steps.
    rb.SetRotation(target);
    tw.Step(3);
    EXPECT_LT(engine::Math::Angle(ball.transform().rotation(), target), 0.01f);
}

TEST_F(PhysicsTest, AngularSpeedIsCappedByMaxAngularVelocity) {
    engine::GameObject& ball = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    rb.SetMaxAngularVelocity(4.0f);
    // Asks for 100 rad/s in one go, far over the limit of 4. Angular drag is zero, so the reading
    // shows the limit itself and not a decayed value.
    rb.AddTorque(Vec3(0, 100, 0), ForceMode::VelocityChange);
    tw.Step(3);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesADynamicBodyAside) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::GameObject& ball = Ball("Ball", Vec3(0, 0.5f, 0));
    engine::GameObject& pusher = world().CreateObject("Pusher");
    pusher.transform().SetPosition(Vec3(-3, 0.5f, 0));
    // Four units deep along z, so the ball is pushed ahead instead of slipping round the side.
    pusher.AddComponent<engine::BoxCollider>(Vec3(1, 1, 4));
    Rigidbody& prb = pusher.AddComponent<Rigidbody>();
    prb.SetIsKinematic(true);
    tw.Simulate(0.2f);
    for (int i = 0; i < 60; ++i) {
        // The target builds on the transform, so the pusher advances only if each step writes the
        // reached position back. Sixty moves of 0.05 cover 3 units, from x = -3 to 0.
        prb.MovePosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
        physics.PhysicsStep(world(), 0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-3f);
    // The pusher's front face ends at x = 0.5 and the ball's radius is 0.5, so its centre must be
    // near 1 or beyond; 0.9 allows for slight overlap.
    EXPECT_GT(ball.transform().position().x, 0.9f) << "pushed ahead of the moving box";
}

TEST_F(PhysicsTest, NonFiniteInputIsDroppedAndTheSimulationCarriesOn) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    engine::GameObject& ball = Ball("Ball", Vec3(0, 2, 0));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // NaN spreads through arithmetic, so a single bad value accepted by any of these calls would
    // ruin the position for good.
    rb.SetVelocity(Vec3(nan, 0, 0));
    rb.AddForce(Vec3(inf, 0, 0), ForceMode::Impulse);
    rb.SetAngularVelocity(Vec3(0, nan, 0));
    rb.MovePosition(Vec3(nan));
    tw.Step(5);
    ball.transform().SetPosition(Vec3(nan, 1, 0)); // broken by code: the body stays and repairs the transform
    tw.Simulate(1.5f);
    const Vec3 p = ball.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The ball still falls from y = 2 and rests on its radius, which shows that the simulation
    // kept running after the bad input.
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    engine::RaycastHit hit;
    // A bad origin counts as a miss, and the next cast with good numbers must still find the
    // ground.
    EXPECT_FALSE(physics.Raycast(Vec3(nan, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_TRUE(physics.Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), hit));
}

} // namespace
} // namespace voltrun
