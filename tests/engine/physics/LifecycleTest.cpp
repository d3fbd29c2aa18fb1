/*
 * Changes physics objects while the world is running and checks that the simulation keeps up.
 * Modules, colliders and bodies are added, removed, reparented, resized or destroyed between
 * steps. The tests step again after a change before they judge its effect on contacts and motion.
 * Contact logs, positions and raycasts then show whether stale shapes or links were left behind.
 */
#include <memory>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

TEST_F(PhysicsTest, DestroyedObjectLeavesTriggersQuietly) {
    GameObject& alert = StaticBox("Zombie Alert", Vec3(0, 1, 0), Vec3(4, 2, 4), true);
    auto& log = alert.AddComponent<ContactLog>();
    GameObject& enemy = Ball("Zombie Agent", Vec3(0, 1, 0));
    enemy.GetComponent<Rigidbody>()->SetUseGravity(false);
    tw.Step(3);
    ASSERT_EQ(log.lines, std::vector<std::string>{"enter Zombie Agent"});
    world().Destroy(enemy);
    tw.Step(5);
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Zombie Agent"}) << "no callback names a freed collider";
    // A second ball with the same name must be heard as a new arrival, which shows that the
    // trigger did not go on counting the destroyed one as inside.
    Ball("Zombie Agent", Vec3(0, 1, 0)).GetComponent<Rigidbody>()->SetUseGravity(false);
    tw.Step(3);
    EXPECT_EQ(log.Count("enter Zombie Agent"), 2);
}

TEST(PhysicsModuleTest, RemovedModuleLetsGoOfComponentsThatOutliveIt) {
    TestWorld tw;
    // Held by pointer so that the module can be destroyed while the world and its components live
    // on. It is removed from the world first; after that the collider must have let go of its
    // body, and switching the object off and on must work without a module.
    auto physics = std::make_unique<engine::PhysicsWorld>();
    tw->AddModule(physics.get());
    GameObject& ball = tw->CreateObject("Ball");
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<Rigidbody>();
    tw.Step(5);
    ASSERT_NE(sphere.attachedRigidbody(), nullptr);
    tw->RemoveModule(physics.get());
    physics.reset();
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    ball.SetActive(false);
    ball.SetActive(true);
    tw.Step(5);
    tw->Destroy(ball);
    tw.Step(1);
}

TEST(PhysicsModuleTest, ModuleAddedAfterTheObjectsFindsThem) {
    // Declared before the world, so it is still alive when the world is torn down with the module
    // registered.
    engine::PhysicsWorld physics;
    TestWorld tw;
    GameObject& floor = tw->CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>(Vec3(10, 1, 10));
    GameObject& ball = tw->CreateObject("Ball");
    ball.transform().SetPosition(Vec3(0, 2, 0));
    ball.AddComponent<engine::SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    tw->AddModule(&physics);
    tw.Simulate(1.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ColliderReparentedUnderABodyMovesWithIt) {
    // A sabre blade taken from its pool and attached to the robot's hand.
    GameObject& robot = world().CreateObject("Robot");
    robot.SetTag("Player");
    Rigidbody& rb = robot.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    auto& robotLog = robot.AddComponent<ContactLog>();
    GameObject& blade = StaticBox("Light Sabre", Vec3(50, 0, 0), Vec3(0.2f, 0.2f, 2), true);
    GameObject& enemy = Ball("Zombie Agent", Vec3(0, 0, 5));
    enemy.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& enemyLog = enemy.AddComponent<ContactLog>();
    tw.Step(3);
    EXPECT_EQ(blade.GetComponent<engine::Collider>()->attachedRigidbody(), nullptr);

    // With the local offset of 1.5 and a half length of 1, the blade reaches from z = 0.5 to 2.5,
    // short of the enemy's near side at 4.5. Moving the robot to z = 3 shifts that to 3.5 to 5.5,
    // and the two overlap.
    blade.transform().SetParent(&robot.transform(), false);
    blade.transform().SetLocalPosition(Vec3(0, 0, 1.5f));
    tw.Step(3);
    EXPECT_EQ(blade.GetComponent<engine::Collider>()->attachedRigidbody(), &rb);
    EXPECT_TRUE(enemyLog.lines.empty());

    robot.transform().SetPosition(Vec3(0, 0, 3)); // the blade now reaches the enemy
    tw.Step(3);
    EXPECT_EQ(enemyLog.lines, std::vector<std::string>{"enter Light Sabre"});
    EXPECT_EQ(robotLog.lines, std::vector<std::string>{"enter Zombie Agent"}) << "heard by the body's object";
}

TEST_F(PhysicsTest, ShapeChangedAtRunTimeIsRebuilt) {
    GameObject& blast = StaticBox("Grenade", Vec3(0, 0, 0), Vec3(1, 1, 1), true);
    GameObject& enemy = Ball("Zombie Agent", Vec3(3, 0, 0));
    enemy.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& log = enemy.AddComponent<ContactLog>();
    tw.Step(3);
    EXPECT_TRUE(log.lines.empty());
    // The enemy's near side is at x = 3 - 0.5 = 2.5. The box first reaches 0.5, then 3 after the
    // resize, which makes it enter. Scaling by 0.1 brings it back to 0.3, so it leaves.
    blast.GetComponent<engine::BoxCollider>()->SetSize(Vec3(6, 1, 1));
    tw.Step(3);
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Grenade"});
    blast.transform().SetLocalScale(Vec3(0.1f, 1, 1)); // scale counts too
    tw.Step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Grenade", "exit Grenade"}));
}

TEST_F(PhysicsTest, RigidbodyAddedAfterItsCollidersTakesThemOver) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    GameObject& crate = StaticBox("Crate", Vec3(0, 3, 0), Vec3(1, 1, 1));
    tw.Step(5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f) << "static until it has a body";
    crate.AddComponent<Rigidbody>();
    tw.Simulate(1.5f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // Without an active body gravity no longer acts on the crate, so it stays at the height it is
    // moved to next.
    crate.GetComponent<Rigidbody>()->SetEnabled(false); // static again, where it lies
    crate.transform().SetPosition(Vec3(0, 3, 0));
    tw.Simulate(0.5f);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
}

TEST_F(PhysicsTest, DestroyingOnePartOfABodyKeepsTheRest) {
    GameObject& body = world().CreateObject("Body");
    body.transform().SetPosition(Vec3(0, 5, 0));
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject& part = world().CreateObject("Part", &body.transform());
        part.SetTag("Part" + std::to_string(i));
        // The boxes are 1 wide and 3 apart, at x = 0, 3 and 6, so a ray straight down at one of
        // them can hit only that part.
        part.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1), Vec3(3.0f * static_cast<float>(i), 0, 0));
        parts.push_back(&part);
    }
    tw.Step(2);
    world().Destroy(*parts[0]);
    tw.Step(1); // destroyed at the end of the frame
    engine::RaycastHit hit;
    // Nothing else lies below this point, so a hit could only come from the destroyed part's
    // shape. The tags checked next show that the remaining shapes still lead to their own
    // colliders.
    EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(physics.Raycast(Vec3(3.0f * static_cast<float>(i), 10, 0), Vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.collider->gameObject().tag(), "Part" + std::to_string(i));
        EXPECT_EQ(hit.rigidbody, &rb);
    }
}

} // namespace
} // namespace voltrun
