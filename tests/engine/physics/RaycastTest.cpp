/*
 * Casts rays, nearly all straight down from y = 10, at boxes whose top faces give easily computed
 * hit heights. The tests cover layer masks, triggers, range and the link from a child collider to
 * its parent's body. They also move objects by code and cast again without a step, because a
 * raycast has to work from current transforms rather than those of the last step. The physics
 * module and the box helper come from the PhysicsTest fixture.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::RaycastHit;
using engine::Vec3;

// One row of the mask table. The distance is compared only in rows that expect a hit.
struct RayCase {
    const char* name;
    int mask;
    bool hitTriggers;
    const char* expected; // tag of the object hit, or "" for none
    float distance;
};

class RaycastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
  protected:
    void SetUp() override {
        physics.SetLayerName(8, "Ground");
        physics.SetLayerName(9, "Crate");
        physics.SetLayerName(10, "Volume");
        // The boxes are stacked under the ray's start at y = 10, with tops at 0, 2.5 and 5, which
        // gives hit distances of 10, 7.5 and 5. Each has its own layer, so the mask alone decides
        // which of them can be hit.
        StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)).SetLayer(8);
        StaticBox("Crate", Vec3(0, 2, 0), Vec3(1, 1, 1)).SetLayer(9);
        StaticBox("Volume", Vec3(0, 4, 0), Vec3(2, 2, 2), true).SetLayer(10);
    }
};

TEST_P(RaycastMaskTest, RayHitsTheNearestColliderOnTheMaskedLayers) {
    RaycastHit hit;
    const RayCase& c = GetParam();
    const bool found = physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, c.mask, hit, c.hitTriggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().tag(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-3f);
    // An upward normal shows that the ray met the top face.
    EXPECT_GT(hit.normal.y, 0.99f);
}

// A mask has one bit per layer number, matching the layers given in SetUp.
constexpr int GROUND = 1 << 8;
constexpr int CRATE = 1 << 9;
constexpr int VOLUME = 1 << 10;

// TriggerIgnored shows that a layer in the mask isn't enough for a trigger; the flag must be set
// too. In TriggerAsked both boxes qualify and the volume wins at 5 against 10, being nearer. The
// row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(RayCase{"Everything", engine::PhysicsWorld::ALL_LAYERS, false, "Crate", 7.5f},
                      RayCase{"GroundOnly", GROUND, false, "Ground", 10.0f},
                      RayCase{"CrateAndGround", GROUND | CRATE, false, "Crate", 7.5f},
                      RayCase{"NothingMasked", 0, false, "", 0.0f}, RayCase{"TriggerIgnored", VOLUME, false, "", 0.0f},
                      RayCase{"TriggerAsked", VOLUME | GROUND, true, "Volume", 5.0f},
                      RayCase{"OtherLayersOnly", 1 << 3, true, "", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayStopsAtMaxDistanceAndIgnoresAZeroDirection) {
    StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    RaycastHit hit;
    // The ground is exactly 10 away, so a ray of 9 falls short and one of 10.5 reaches it.
    EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 9.0f, engine::PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 10.5f, engine::PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, 0, 0), 100.0f, engine::PhysicsWorld::ALL_LAYERS, hit));
}

TEST_F(PhysicsTest, RaySeesObjectsAsCodeLeftThemWithoutAStep) {
    GameObject& crate = StaticBox("Crate", Vec3(0, 0, 0), Vec3(1, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    crate.transform().SetPosition(Vec3(0, 3, 0));
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    // Deactivating takes effect for the next ray as well, again without a step.
    crate.SetActive(false);
    EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
}

TEST_F(PhysicsTest, RayReportsTheBodyOfTheChildColliderItHits) {
    GameObject& body = world().CreateObject("Body");
    body.transform().SetPosition(Vec3(0, 5, 0));
    auto& rb = body.AddComponent<engine::Rigidbody>();
    rb.SetIsKinematic(true);
    GameObject& part = world().CreateObject("Part", &body.transform());
    part.SetLayer(4);
    // The collider's offset of 3 puts it at (3, 5, 0) with its top at 5.5, away from the body's
    // own origin.
    part.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1), Vec3(3, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(3, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 4, hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.collider, part.GetComponent<engine::Collider>());
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    // The collider's layer, 4, is what the mask is tested against, so a mask of layer 0 misses
    // even though the ray's path is the same.
    EXPECT_FALSE(physics.Raycast(Vec3(3, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 0, hit));
}

// A ray brings up to date only what it can hit; what it passed over is still seen where code left it, by the next
// ray that can hit it and by the next step.
TEST_F(PhysicsTest, RayOnOtherLayersLeavesNoBodyBehind) {
    GameObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    ground.SetLayer(8);
    GameObject& a = world().CreateObject("A");
    a.SetLayer(4);
    a.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
    a.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    GameObject& b = world().CreateObject("B");
    b.SetLayer(5);
    b.transform().SetPosition(Vec3(5, 0, 0));
    b.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
    auto& bBody = b.AddComponent<engine::Rigidbody>();
    // Without gravity the step near the end can't pull B down, so its height there depends only on
    // where code put it.
    bBody.SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 4, hit));

    // Both move by code; rays on the ground's layer and on A's run before any looks for B.
    a.transform().SetPosition(Vec3(0, 2, 0));
    b.transform().SetPosition(Vec3(5, 3, 0));
    // This ray can't hit A or B, yet it must not mark their moves as dealt with, or the next two
    // rays would find them at their old heights.
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 8, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 4, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    ASSERT_TRUE(physics.Raycast(Vec3(5, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 5, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);

    // A collider moved onto a layer the ray sees is found where it is now.
    b.transform().SetPosition(Vec3(5, 1, 0));
    b.SetLayer(4);
    // A is on layer 4 too but stands at x = 0, so this ray at x = 5 can only meet B.
    ASSERT_TRUE(physics.Raycast(Vec3(5, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 4, hit));
    EXPECT_EQ(hit.rigidbody, &bBody);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

    // And the step takes B from where code put it last, after rays that did not look at it.
    b.SetLayer(5);
    b.transform().SetPosition(Vec3(5, 6, 0));
    ASSERT_TRUE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 8, hit));
    tw->RunFrames(1);
    // Had the step started from the pose the last ray on B saw, B would be back near y = 1 instead
    // of 6.
    EXPECT_NEAR(b.transform().position().y, 6.0f, 1e-3f);
    // After the step, rays and transform must agree: B's centre at 6 puts its top at 6.5.
    ASSERT_TRUE(physics.Raycast(Vec3(5, 10, 0), Vec3(0, -1, 0), 20.0f, 1 << 5, hit));
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
}

} // namespace
} // namespace voltrun
