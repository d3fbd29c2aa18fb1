/*
 * Drives a started robot with scripted stick axes and checks how it moves, turns and aims. SetUp
 * supplies the robot; tests set axes, run simulated time and read the velocity, heading, animator
 * values or reticle position. An axis keeps its value until the test sets it again, so letting go
 * of a stick means setting it to 0. The expected directions rest on a fixed mapping: vertical +1
 * is world -X and horizontal +1 is world +Z.
 */
#include "engine/core/Time.h"
#include "tests/game/player/RobotTestWorld.h"

namespace player_test {
namespace {

class MovementTest : public RobotTestWorld {
  protected:
    Player* player = nullptr;
    void SetUp() override { player = &StartedRobot(); }
    engine::Vec3 Velocity() { return Body(*player).velocity(); }
    // Drops the vertical part so that falling or jumping does not count as ground speed.
    engine::Vec3 Horizontal(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }
};

TEST_F(MovementTest, StickMapsToFixedWorldAxesAtFullSpeedPastTheDeadZone) {
    struct Case {
        float horizontal;
        float vertical;
        engine::Vec3 direction;
        bool walking;
    };
    const float d = 0.70710678f;
    // The pair 0.08, 0.08 has a length of about 0.113 and already moves the robot at full speed
    // without setting Walking, while 0.05 on one axis does nothing. The robot is not reset between
    // cases, so each starts from the speed of the one before.
    const Case cases[] = {
        {0.0f, 1.0f, {-1, 0, 0}, true}, {1.0f, 0.0f, {0, 0, 1}, true},     {0.0f, -1.0f, {1, 0, 0}, true},
        {1.0f, 1.0f, {-d, 0, d}, true}, {0.08f, 0.08f, {-d, 0, d}, false}, {0.0f, 0.05f, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Script().SetAxis("Horizontal", c.horizontal);
        Script().SetAxis("Vertical", c.vertical);
        tw.Simulate(0.1f);
        const engine::Vec3 v = Horizontal(Velocity());
        // Floor friction takes a little off between the step that sets the velocity and the read-back.
        EXPECT_NEAR(glm::distance(v, c.direction * player->normalMoveSpeed), 0.0f, 0.15f)
            << c.horizontal << ", " << c.vertical;
        EXPECT_EQ(player->animator->GetBool("Walking"), c.walking) << c.horizontal << ", " << c.vertical;
    }
}

TEST_F(MovementTest, AnimationInputIsCameraRelativeAndClipped) {
    Script().SetAxis("Horizontal", 1.0f);
    Script().SetAxis("Vertical", 1.0f);
    tw.Step();
    const float x = player->animator->GetFloat("InputX");
    const float y = player->animator->GetFloat("InputY");
    // The raw input (1, 1) has a squared length of 2, and clipping brings it to 1. Turning it to
    // suit the camera does not change the length.
    EXPECT_NEAR(x * x + y * y, 1.0f, 1e-3f);
}

TEST_F(MovementTest, ReleasingTheStickStopsTheWalkerAtOnce) {
    Script().SetAxis("Vertical", 1.0f);
    tw.Simulate(0.5f);
    // Makes sure the robot was really moving, or the stop below would prove nothing.
    ASSERT_GT(glm::length(Horizontal(Velocity())), 4.0f);
    Script().SetAxis("Vertical", 0.0f);
    tw.Simulate(0.05f);
    EXPECT_NEAR(glm::length(Horizontal(Velocity())), 0.0f, 0.01f);
    const engine::Vec3 at = player->transform().position();
    tw.Simulate(0.5f);
    EXPECT_NEAR(glm::distance(player->transform().position(), at), 0.0f, 0.02f) << "no sliding";
}

TEST_F(MovementTest, BallRollsFasterWithFreeRotation) {
    player->ToggleBallMode();
    Script().SetAxis("Horizontal", 1.0f);
    tw.Simulate(1.0f);
    EXPECT_NEAR(Velocity().z, player->ballMoveSpeed, 0.3f);
    EXPECT_GT(glm::length(Body(*player).angularVelocity()), 1.0f) << "the ball rolls";
    EXPECT_LT(player->transform().position().y, 0.6f) << "pressed to the floor";

    // Standing up from a spinning ball stops the spin and locks the rotation at once.
    player->ToggleBallMode();
    // No step runs between the toggle and these checks, so ToggleBallMode itself must clear the
    // spin and set the constraints.
    EXPECT_EQ(Body(*player).angularVelocity(), engine::Vec3(0.0f));
    EXPECT_EQ(Body(*player).constraints(), engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(MovementTest, JumpKeepsTheHorizontalSpeed) {
    Script().SetAxis("Vertical", 1.0f);
    tw.Simulate(0.3f);
    player->Jump();
    // Released before any step follows the jump: on the ground this would stop the robot at once,
    // but in the air the speed along -X must last.
    Script().SetAxis("Vertical", 0.0f);
    tw.Simulate(0.25f);
    EXPECT_TRUE(player->isJumping);
    EXPECT_NEAR(Velocity().x, -player->normalMoveSpeed, 0.3f);
}

TEST_F(MovementTest, LookStickTurnsTheRobotAndReleasingKeepsTheHeading) {
    Script().SetAxis("Look Vertical", -1.0f);
    tw.Step(2);
    Script().SetAxis("Look Vertical", 0.0f);
    tw.Simulate(1.0f);
    EXPECT_NEAR(glm::distance(player->transform().forward(), engine::Vec3(1, 0, 0)), 0.0f, 0.01f)
        << "stick down faces world +X, and the turn goes on after release";
    tw.Simulate(0.5f);
    EXPECT_NEAR(glm::distance(player->transform().forward(), engine::Vec3(1, 0, 0)), 0.0f, 0.01f);
}

TEST_F(MovementTest, ReticleGlidesAheadOfTheHeadingAtGroundHeight) {
    Script().SetAxis("Look Horizontal", 1.0f);
    tw.Simulate(1.0f);
    const engine::Vec3 ahead = player->transform().position() + player->transform().forward() * 3.0f;
    EXPECT_NEAR(reticle->position().x, ahead.x, 0.02f);
    EXPECT_NEAR(reticle->position().z, ahead.z, 0.02f);
    EXPECT_FLOAT_EQ(reticle->position().y, 0.05f);

    player->Jump();
    tw.Simulate(0.25f);
    EXPECT_FLOAT_EQ(reticle->position().y, 0.05f) << "also while the robot is in the air";
}

TEST_F(MovementTest, ReticleHidesInBallFormAndGlidesBackFromWhereItWas) {
    Script().SetAxis("Look Horizontal", 1.0f);
    tw.Simulate(0.5f);
    player->ToggleBallMode();
    EXPECT_FALSE(reticle->gameObject().activeSelf());
    const engine::Vec3 left = reticle->position();
    Script().SetAxis("Look Horizontal", 0.0f);
    Script().SetAxis("Vertical", 1.0f);
    tw.Simulate(0.5f);
    Script().SetAxis("Vertical", 0.0f);
    EXPECT_EQ(reticle->position(), left);

    player->ToggleBallMode();
    EXPECT_TRUE(reticle->gameObject().activeSelf());
    tw.Step();
    const engine::Vec3 ahead = player->transform().position() + player->transform().forward() * 3.0f;
    // One frame closes deltaTime * 30 of the gap: at 1/60 s that would be 0.5, putting the reticle
    // halfway between its old place and the new point ahead.
    const float factor = engine::Time::deltaTime() * 30.0f;
    const engine::Vec3 expected = left + (engine::Vec3(ahead.x, 0.05f, ahead.z) - left) * factor;
    EXPECT_NEAR(glm::distance(reticle->position(), expected), 0.0f, 0.05f);
}

} // namespace
} // namespace player_test
