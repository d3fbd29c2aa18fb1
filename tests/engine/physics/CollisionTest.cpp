/*
 * Drops and moves simple shapes into each other and checks which contacts are reported, to whom
 * and with what details. Objects are set up first, with a ContactLog where callbacks matter, and
 * then the world is simulated long enough for them to meet. The log holds one line per callback,
 * so comparing the whole list also proves that a lasting contact is not reported again.
 */
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

TEST_F(PhysicsTest, FallingBallMeetsTheGroundOnceWithContactDetails) {
    GameObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& ball = Ball("Grenade", Vec3(0, 2, 0));
    auto& ballLog = ball.AddComponent<ContactLog>();

    tw.Simulate(2.0f); // lands after about 0.45 s, then rests

    EXPECT_EQ(ballLog.lines, std::vector<std::string>{"hit Ground"});
    EXPECT_EQ(groundLog.lines, std::vector<std::string>{"hit Grenade"});
    const engine::Collision& c = ballLog.last;
    EXPECT_EQ(c.gameObject, &ground);
    EXPECT_EQ(c.collider, ground.GetComponent<engine::Collider>());
    // Each side is told about the other one. The static ground has no body, so the ball sees null
    // here, while the ground's log names the ball's body and has the opposite normal.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_GT(c.normal.y, 0.99f) << "from the ground towards the ball";
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.1f);
    EXPECT_GT(c.relativeVelocity.y, 2.0f) << "the ground comes up at the falling ball";
    EXPECT_LT(groundLog.last.normal.y, -0.99f);
    EXPECT_EQ(groundLog.last.rigidbody, ball.GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, TransformMovedKinematicMissileMeetsAStaticWall) {
    // The near face is at x = 5 - 0.5 = 4.5, so the missile, with radius 0.2, touches it once its
    // centre reaches 4.3.
    GameObject& wall = StaticBox("Wall", Vec3(5, 1, 0), Vec3(1, 4, 8));
    GameObject& missile = world().CreateObject("Missile");
    missile.SetTag("Zombie Missile");
    missile.transform().SetPosition(Vec3(0, 1, 0));
    missile.AddComponent<engine::SphereCollider>(0.2f);
    missile.AddComponent<Rigidbody>().SetIsKinematic(true);
    missile.AddComponent<TransformMover>(Vec3(6, 0, 0));
    auto& log = missile.AddComponent<ContactLog>();
    tw.Simulate(1.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"hit Wall"});
    EXPECT_EQ(log.last.gameObject, &wall);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    physics.SetLayerName(8, "Ground");
    physics.SetLayerName(9, "Ghost");
    physics.IgnoreLayerCollision(8, 9);
    GameObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    ground.SetLayer(physics.NameToLayer("Ground"));
    GameObject& ghost = Ball("Ghost", Vec3(0, 1, 0));
    ghost.SetLayer(9);
    auto& log = ghost.AddComponent<ContactLog>();
    GameObject& solid = Ball("Solid", Vec3(3, 1, 0));
    tw.Simulate(1.5f);
    // The ground's underside is at y = -1, so a centre below -2 means the ball went right through.
    // The second ball, left on its default layer, shows that the ground still stops others.
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
    // Asked in the opposite order from the call above, because ignoring a pair works both ways.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
}

TEST_F(PhysicsTest, ABodysChildCollidersCollideOnTheirOwnLayers) {
    physics.IgnoreLayerCollision(3, 8);
    GameObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    ground.SetLayer(8);
    // A body with a low part that ignores the ground and a higher part that meets it.
    GameObject& body = world().CreateObject("Body");
    body.transform().SetPosition(Vec3(0, 3, 0));
    body.AddComponent<Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    GameObject& low = world().CreateObject("Low", &body.transform());
    low.SetLayer(3);
    low.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1), Vec3(0, -1, 0));
    world().CreateObject("High", &body.transform()).AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
    auto& log = body.AddComponent<ContactLog>();
    tw.Simulate(2.0f);
    // The low box hangs one unit under the high one. Had it met the ground, the body would have
    // come to rest at y = 1.5 instead of 0.5.
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f) << "resting on the high part";
    EXPECT_EQ(log.lines, std::vector<std::string>{"hit Ground"});
    EXPECT_EQ(log.last.GetContact(0).thisCollider,
              body.transform().Find("High")->gameObject().GetComponent<engine::Collider>());
}

TEST_F(PhysicsTest, BallRestsOnAStaticTriangleMesh) {
    GameObject& floor = world().CreateObject("Floor");
    floor.SetTag("Ground");
    // The first two triangles are wound so that their normals point up, towards the falling ball.
    floor.AddComponent<engine::MeshCollider>(
        std::vector<Vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2, 0, 1, 99}); // the last triangle points outside and is dropped
    GameObject& ball = Ball("Ball", Vec3(2, 2, 2));
    auto& log = ball.AddComponent<ContactLog>();
    tw.Simulate(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // The object is named Floor but tagged Ground, so the log goes by the tag.
    EXPECT_EQ(log.lines, std::vector<std::string>{"hit Ground"});
}

} // namespace
} // namespace voltrun
