/*
 * Checks when trigger and collision callbacks arrive and on which objects. Scenes pair a trigger
 * volume with a body, ContactLog components record what each side hears, and the tests compare
 * those lines after moving, teleporting, enabling or deactivating one side. Contacts are worked
 * out during steps, so each change is followed by a few steps before the log is read. The expected
 * rule is one enter when an overlap begins and one exit when it ends, with nothing repeated in
 * between.
 */
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

// A projectile as the weapons make them: a kinematic body with a trigger, moved by its transform.
GameObject& Bullet(engine::Engine& world, Vec3 position, Vec3 velocity) {
    GameObject& o = world.CreateObject("Bullet");
    o.SetTag("Bullet");
    o.transform().SetPosition(position);
    o.AddComponent<engine::SphereCollider>(0.1f).SetIsTrigger(true);
    // Trigger pairs need a rigid body on one side, and a kinematic one is not pulled down by
    // gravity, so the mover alone sets the path.
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    o.AddComponent<TransformMover>(velocity);
    return o;
}

TEST_F(PhysicsTest, TransformMovedBulletEntersOnceAndExitsOnLeaving) {
    GameObject& enemy = StaticBox("Zombie Agent", Vec3(0, 1, 0), Vec3(1, 2, 1), true);
    auto& enemyLog = enemy.AddComponent<ContactLog>();
    GameObject& bullet = Bullet(world(), Vec3(-3, 1, 0), Vec3(4, 0, 0));
    auto& bulletLog = bullet.AddComponent<ContactLog>();

    // The front starts at x = -2.9 and has 2.4 units to go at 4 units/s. At 0.65 s the centre is
    // at -0.4, just inside the box.
    tw.Simulate(0.65f); // front reaches the box (x = -0.5) after about 0.6 s
    EXPECT_EQ(enemyLog.lines, std::vector<std::string>{"enter Bullet"});
    EXPECT_EQ(bulletLog.lines, std::vector<std::string>{"enter Zombie Agent"});

    tw.Simulate(0.15f); // inside
    EXPECT_EQ(enemyLog.lines.size(), 1u);

    // The centre ends near x = 2.2, well past the point at 0.6 where the bullet's rear leaves the
    // box.
    tw.Simulate(0.5f); // out the far side
    EXPECT_EQ(enemyLog.lines, (std::vector<std::string>{"enter Bullet", "exit Bullet"}));
    EXPECT_EQ(bulletLog.lines, (std::vector<std::string>{"enter Zombie Agent", "exit Zombie Agent"}));
}

TEST_F(PhysicsTest, FastBulletStoppedInsideStillCountsAsInside) {
    GameObject& enemy = StaticBox("Zombie Agent", Vec3(0, 1, 0), Vec3(1, 2, 1), true);
    auto& log = enemy.AddComponent<ContactLog>();
    GameObject& bullet = Bullet(world(), Vec3(0, 1, 0), Vec3(0, 0, 0));
    // The bullet begins at rest in the middle of the box. Thirty steps of overlap must give a
    // single enter, not one per step.
    tw.Step(30);
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Bullet"});
    // The exit has to come from the new position alone, since the bullet never crosses the box's
    // side.
    bullet.transform().SetPosition(Vec3(0, 1, 50)); // teleported away
    tw.Step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Bullet", "exit Bullet"}));
}

TEST_F(PhysicsTest, ChildTriggerReportsToItsOwnObjectAndToTheBodysObject) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& robot = world().CreateObject("Robot");
    robot.SetTag("Player");
    robot.transform().SetPosition(Vec3(0, 3, 0));
    // Half the height of 1.6 is 0.8, so this centre puts the capsule's bottom at the object's
    // origin and the robot stands at y = 0.
    robot.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f).SetCenter(Vec3(0, 0.8f, 0));
    auto& robotLog = robot.AddComponent<ContactLog>();
    robot.AddComponent<Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    GameObject& feet = world().CreateObject("JumpTrigger", &robot.transform());
    // Centred on the origin, the sphere reaches 0.3 below the robot's feet. A solid one would hold
    // the robot up at y = 0.3, which the last check rules out.
    feet.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
    auto& feetLog = feet.AddComponent<ContactLog>();

    tw.Simulate(1.5f);

    EXPECT_EQ(feet.GetComponent<engine::Collider>()->attachedRigidbody(), robot.GetComponent<Rigidbody>());
    // The sphere also overlaps the robot's own capsule, but colliders of the same body are not
    // reported to each other.
    EXPECT_EQ(feetLog.lines, std::vector<std::string>{"enter Ground"});
    // The body's object hears its child trigger and its own collision.
    EXPECT_EQ(robotLog.Count("enter Ground"), 1);
    // One hit for the whole landing, although the capsule stays in contact with the ground
    // afterwards.
    EXPECT_EQ(robotLog.Count("hit Ground"), 1);
    EXPECT_EQ(robotLog.lines.size(), 2u);
    EXPECT_NEAR(robot.transform().position().y, 0.0f, 0.05f) << "the trigger does not hold the body up";
}

TEST_F(PhysicsTest, TriggerSwitchedOnWhileOverlappingReportsEnterAndOffReportsExit) {
    GameObject& enemy = Ball("Zombie Agent", Vec3(0, 1, 0));
    // Keeps the enemy inside the volume for the whole test, so switching the collider is the one
    // thing that changes the overlap.
    enemy.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& enemyLog = enemy.AddComponent<ContactLog>();
    GameObject& blast = StaticBox("Grenade", Vec3(0, 1, 0), Vec3(3, 3, 3), true);
    auto& volume = *blast.GetComponent<engine::BoxCollider>();
    volume.SetEnabled(false);
    tw.Step(10);
    EXPECT_TRUE(enemyLog.lines.empty());

    volume.SetEnabled(true);
    tw.Step(3);
    EXPECT_EQ(enemyLog.lines, std::vector<std::string>{"enter Grenade"});

    volume.SetEnabled(false);
    tw.Step(3);
    EXPECT_EQ(enemyLog.lines, (std::vector<std::string>{"enter Grenade", "exit Grenade"}));

    volume.SetEnabled(true); // a new blast is a new contact
    tw.Step(3);
    EXPECT_EQ(enemyLog.Count("enter Grenade"), 2);
}

TEST_F(PhysicsTest, DeactivatingAnObjectInsideATriggerReportsExit) {
    GameObject& alert = StaticBox("Zombie Alert", Vec3(0, 1, 0), Vec3(6, 2, 6), true);
    auto& alertLog = alert.AddComponent<ContactLog>();
    GameObject& enemy = Ball("Zombie Agent", Vec3(0, 1, 0));
    enemy.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& enemyLog = enemy.AddComponent<ContactLog>();
    tw.Step(3);
    ASSERT_EQ(alertLog.lines, std::vector<std::string>{"enter Zombie Agent"});

    // The alert is still active and hears the exit, but the enemy does not. Code on a pooled
    // object therefore can't count on an exit to reset its state.
    enemy.SetActive(false);
    tw.Step(3);
    EXPECT_EQ(alertLog.lines, (std::vector<std::string>{"enter Zombie Agent", "exit Zombie Agent"}));
    EXPECT_EQ(enemyLog.lines, std::vector<std::string>{"enter Zombie Alert"}) << "an inactive object hears nothing";

    enemy.SetActive(true); // back from the pool
    tw.Step(3);
    EXPECT_EQ(alertLog.Count("enter Zombie Agent"), 2);
    // The enemy's log now holds two enters with no exit between them.
    EXPECT_EQ(enemyLog.Count("enter Zombie Alert"), 2);
}

TEST_F(PhysicsTest, DetectCollisionsOffLeavesTriggersAndStopsContacts) {
    GameObject& attack = StaticBox("Zombie Attack", Vec3(0, 1, 0), Vec3(4, 2, 4), true);
    auto& log = attack.AddComponent<ContactLog>();
    GameObject& enemy = Ball("Zombie Agent", Vec3(0, 1, 0));
    Rigidbody& rb = *enemy.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    tw.Step(3);
    ASSERT_EQ(log.lines, std::vector<std::string>{"enter Zombie Agent"});

    // Both flags change before the next step, the way Churn's enemies die. The trigger sees this
    // as leaving, once, however many steps follow.
    rb.SetDetectCollisions(false);
    rb.SetIsKinematic(true);
    tw.Step(10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Zombie Agent", "exit Zombie Agent"}));

    rb.SetDetectCollisions(true);
    rb.SetIsKinematic(false);
    tw.Step(3);
    // Turning detection back on while still inside counts as a fresh entry.
    EXPECT_EQ(log.Count("enter Zombie Agent"), 2);
}

TEST_F(PhysicsTest, TriggerPairsNeedARigidBodyOnOneSide) {
    GameObject& a = StaticBox("A", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto& aLog = a.AddComponent<ContactLog>();
    GameObject& b = StaticBox("B", Vec3(0.5f, 0, 0), Vec3(2, 2, 2), true);
    auto& bLog = b.AddComponent<ContactLog>();
    // The boxes overlap by 1.5 units along x, yet two static triggers produce no events.
    tw.Step(5);
    EXPECT_TRUE(aLog.lines.empty());
    EXPECT_TRUE(bLog.lines.empty());

    // Adding a body to an object whose collider already exists must bring the pair to life, and
    // both sides are told.
    b.AddComponent<Rigidbody>().SetIsKinematic(true);
    tw.Step(3);
    EXPECT_EQ(aLog.lines, std::vector<std::string>{"enter B"});
    EXPECT_EQ(bLog.lines, std::vector<std::string>{"enter A"});
}

TEST_F(PhysicsTest, TriggerCallbackMayDeactivateWhatItHits) {
    // The pool's way of returning a projectile from inside a contact callback.
    struct Catcher : engine::Component {
        // Switches the other object off in the middle of contact delivery, so the dispatch has to
        // cope with a collider that disappears under it.
        void OnTriggerEnter(engine::Collider& other) override { other.gameObject().SetActive(false); }
    };
    GameObject& net = StaticBox("Net", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
    net.AddComponent<Catcher>();
    auto& log = net.AddComponent<ContactLog>();
    GameObject& bullet = Bullet(world(), Vec3(0, 1, 0), Vec3(0, 0, 0));
    tw.Step(3);
    EXPECT_FALSE(bullet.activeSelf());
    // The log on the same object must still get the enter, followed by the exit that the
    // deactivation causes.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Bullet", "exit Bullet"}));
}

} // namespace
} // namespace voltrun
