/*
 * Checks that a busy scene stops allocating memory once it has warmed up. Churn changes the
 * physics world from its frame step by moving and toggling bullets, blast triggers and enemies,
 * while Quiet components receive the contacts without storing anything. The test builds the scene,
 * runs it long enough for containers to grow, then counts allocations over a second run of equal
 * length.
 */
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocCounter.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

// Everything that changes the physics world during play, on a loop: projectiles fired and returned to their
// pool, blast volumes switched on and off, enemies dying (kinematic, no collisions) and coming back.
class Churn : public engine::Component {
  public:
    std::vector<GameObject*> pool;
    std::vector<engine::Collider*> blasts;
    std::vector<Rigidbody*> enemies;
    int frame = 0;

    void OnFrameStep() override {
        ++frame;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            GameObject& b = *pool[i];
            // Adding the index staggers the bullets. Each cycle of 20 frames fires a bullet at
            // remainder 0, moves it for 14 frames from x = -4 to -1.9, and switches it off at 15.
            if ((frame + static_cast<int>(i)) % 20 == 0) {
                b.transform().SetPosition(Vec3(-4.0f, 1.0f, static_cast<float>(i % 5) - 2.0f));
                b.SetActive(true);
            } else if ((frame + static_cast<int>(i)) % 20 == 15) {
                b.SetActive(false);
            } else if (b.activeSelf()) {
                b.transform().Translate(Vec3(0.15f, 0, 0));
            }
        }
        for (std::size_t i = 0; i < blasts.size(); ++i)
            if ((frame + static_cast<int>(i)) % 9 == 0) blasts[i]->SetEnabled(!blasts[i]->enabled());
        // Multiplying by 7 gives the twelve enemies different remainders modulo 31, so no two of
        // them switch in the same frame.
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if ((frame + static_cast<int>(i) * 7) % 31 == 0) {
                Rigidbody& rb = *enemies[i];
                rb.SetDetectCollisions(!rb.detectCollisions());
                // Reads the flag just flipped above, so the enemy is kinematic exactly while its
                // collisions are off. Swapping the two lines would invert that pairing.
                rb.SetIsKinematic(!rb.detectCollisions());
                rb.AddForce(Vec3(0, 2, 0), engine::ForceMode::Impulse);
            }
    }
};

TEST_F(PhysicsTest, SteadyPlayAllocatesNothingPerStep) {
    GameObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& director = world().CreateObject("Director");
    Churn& churn = director.AddComponent<Churn>();
    for (int i = 0; i < 12; ++i) {
        GameObject& e = world().CreateObject("Enemy");
        e.SetTag("Zombie Agent");
        e.transform().SetPosition(Vec3(static_cast<float>(i % 4) - 1.5f, 1.0f, static_cast<float>(i / 4) - 1.0f));
        e.AddComponent<engine::CapsuleCollider>(0.3f, 1.2f);
        churn.enemies.push_back(&e.AddComponent<Rigidbody>());
        // Parented to the enemy, so the blast volume follows it as it moves.
        GameObject& blast = world().CreateObject("Blast", &e.transform());
        blast.SetTag("Grenade");
        churn.blasts.push_back(&blast.AddComponent<engine::SphereCollider>(1.0f));
        churn.blasts.back()->SetIsTrigger(true);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& b = world().CreateObject("Bullet");
        b.SetTag("Bullet");
        b.AddComponent<engine::SphereCollider>(0.1f).SetIsTrigger(true);
        b.AddComponent<Rigidbody>().SetIsKinematic(true);
        // Bullets start switched off, and Churn leaves them alone until their first firing frame.
        b.SetActive(false);
        churn.pool.push_back(&b);
    }
    // Every contact callback goes somewhere that does not allocate.
    struct Quiet : engine::Component {
        int n = 0;
        void OnTriggerEnter(engine::Collider&) override { ++n; }
        void OnTriggerExit(engine::Collider&) override { ++n; }
        void OnCollision(engine::Collision&) override { ++n; }
    };
    for (Rigidbody* rb : churn.enemies) rb->gameObject().AddComponent<Quiet>();
    ground.AddComponent<Quiet>();

    tw.Step(600); // warm-up: every pool and array reaches its working size
    AllocCounter::Start();
    tw.Step(600);
    // Stored before the checks, so anything the test framework allocates for them is not counted.
    const std::int64_t allocations = AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    // Guards against a hollow pass in which nothing was touching and so nothing needed memory.
    EXPECT_GT(physics.contactCount(), 0);
}

} // namespace
} // namespace voltrun
