/*
 * Checks in small simulated worlds that a blob shadow keeps to the ground below its robot, and
 * that a follower copies the position of the object tagged "Player". The fixture builds a ground
 * slab on its own layer and a tagged robot; tests then add a shadow or a follower, move the robot
 * and step the world. Components act during Step, so positions are read only after one. A shadow
 * survives its first frame only with blob shadows switched on, so placement tests call
 * BlobShadowsOn before stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Decal.h"
#include "game/player/CopyPlayerPosition.h"
#include "game/player/PlayerBlobShadow.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;

namespace {

// Layer numbers are bit positions in a mask: 1 << 12 is 4096 and 1 << 13 is 8192, so a mask made
// from one does not match the other.
constexpr int GROUND_LAYER = 12;
constexpr int PROP_LAYER = 13;

// Records where its object stood when it was torn down, and whether that happened.
struct Witness {
    bool destroyed = false;
    Vec3 lastPosition{0.0f};
};

// Reports through a Witness owned by the test, because the component is gone by the time the test
// can look. The position is read inside OnDestroy, while the transform can still be asked.
class DestroyWitness : public engine::Component {
  public:
    explicit DestroyWitness(Witness& w) : witness(&w) {}
    void OnDestroy() override {
        witness->destroyed = true;
        witness->lastPosition = transform().position();
    }
    Witness* witness;
};

class BlobShadowTest : public ::testing::Test {
  protected:
    // Declared before tw, so it is destroyed after the world that uses it. The fixture's
    // destructor unregisters it before either goes.
    engine::PhysicsWorld physics;
    voltrun::TestWorld tw;
    engine::GameObject* robot = nullptr;

    BlobShadowTest() {
        tw->AddModule(&physics);
        engine::GameObject& ground = tw->CreateObject("Ground");
        ground.SetLayer(GROUND_LAYER);
        ground.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<engine::BoxCollider>(Vec3(40.0f, 1.0f, 40.0f)); // top face at y = 0
        robot = &tw->CreateObject("Robot");
        robot->SetTag("Player");
        robot->transform().SetPosition(Vec3(1.0f, 0.5f, 2.0f));
    }
    ~BlobShadowTest() override { tw->RemoveModule(&physics); }

    // The manager is created before onInitialize is raised, so that it exists when the event goes
    // out. A failed ASSERT_TRUE returns from this helper only and does not stop the calling test.
    void BlobShadowsOn() {
        tw->CreateObject("Game Manager").AddComponent<GameManager>();
        LoadingScreen::onInitialize.Raise();
        ASSERT_TRUE(GameManager::instance && GameManager::instance->UseBlobShadow());
    }

    // Hangs the shadow under the robot, whose movement would carry it along if the script did not
    // place it in world space. The fields are set before the first Step, in time for the first
    // frame.
    PlayerBlobShadow& AddShadow(float maxDistance = 3.0f) {
        engine::GameObject& o = tw->CreateObject("Blob Shadow", &robot->transform());
        o.AddComponent<engine::Decal>();
        PlayerBlobShadow& s = o.AddComponent<PlayerBlobShadow>();
        s.groundLayerMask = 1 << GROUND_LAYER;
        s.maxDistance = maxDistance;
        s.shadowPosition = Vec3(0.0f, 0.05f, 0.0f);
        s.shadowRotation = Vec3(0.0f, 45.0f, 0.0f);
        return s;
    }
};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(BlobShadowTest, WithBlobShadowsOffTheShadowGoesOnItsFirstFrameWithoutEverMoving) {
    struct Case {
        std::string name;
        bool withManager;
    };
    const std::vector<Case> cases = {{"no game manager", false}, {"a manager that did not switch them on", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        voltrun::TestWorld world;
        engine::PhysicsWorld worldPhysics;
        world->AddModule(&worldPhysics);
        // The manager exists but onInitialize is not raised here, which leaves blob shadows off.
        if (c.withManager) world->CreateObject("Game Manager").AddComponent<GameManager>();
        engine::GameObject& ground = world->CreateObject("Ground");
        ground.AddComponent<engine::BoxCollider>(Vec3(40.0f, 1.0f, 40.0f));
        engine::GameObject& owner = world->CreateObject("Robot");
        owner.transform().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
        engine::GameObject& shadow = world->CreateObject("Blob Shadow", &owner.transform());
        shadow.transform().SetLocalPosition(Vec3(0.0f, 7.0f, 0.0f)); // far from any ground point
        // The owner stands at y = 2 and the slab's top is at 0.5, so a reach of 10 easily covers
        // the gap of 1.5: distance is not what keeps the shadow from moving.
        shadow.AddComponent<PlayerBlobShadow>().maxDistance = 10.0f;
        Witness witness;
        shadow.AddComponent<DestroyWitness>(witness);
        const std::uint64_t id = shadow.instanceId();

        world.Step();
        EXPECT_TRUE(witness.destroyed);
        ExpectNear(witness.lastPosition, Vec3(0.0f, 9.0f, 0.0f));
        EXPECT_EQ(world->FindById(id), nullptr);
        EXPECT_EQ(owner.transform().childCount(), 0);
        // worldPhysics is declared after world and so dies first; it has to be unregistered before
        // the scope ends.
        world->RemoveModule(&worldPhysics);
    }
}

TEST_F(BlobShadowTest, LiesOnTheGroundUnderTheRobotInAFixedOrientation) {
    BlobShadowsOn();
    PlayerBlobShadow& shadow = AddShadow();
    tw.Step();
    EXPECT_EQ(shadow.parent, &robot->transform());
    ExpectNear(shadow.transform().position(), Vec3(1.0f, 0.05f, 2.0f));

    // Rolling and turning the robot leaves the shadow's world orientation alone.
    robot->transform().SetRotation(engine::Math::Euler(30.0f, 120.0f, 70.0f));
    robot->transform().SetPosition(Vec3(-3.0f, 1.5f, 4.0f));
    tw.Step();
    ExpectNear(shadow.transform().position(), Vec3(-3.0f, 0.05f, 4.0f));
    EXPECT_NEAR(engine::Math::Angle(shadow.transform().rotation(), engine::Math::Euler(0.0f, 45.0f, 0.0f)), 0.0f,
                0.05f);
}

TEST_F(BlobShadowTest, StaysAtTheLastGroundPointWhileTheRobotIsOutOfReach) {
    BlobShadowsOn();
    PlayerBlobShadow& shadow = AddShadow(3.0f);
    tw.Step();
    robot->transform().SetPosition(Vec3(2.0f, 5.0f, 2.0f)); // a jump higher than maxDistance
    tw.Step(3);
    // As a child the shadow would have moved by (1, 4.5, 0) with the robot, so staying here means
    // its world position is held in the out-of-reach frames too.
    ExpectNear(shadow.transform().position(), Vec3(1.0f, 0.05f, 2.0f));

    robot->transform().SetPosition(Vec3(2.0f, 2.5f, 2.0f)); // coming down within reach again
    tw.Step();
    ExpectNear(shadow.transform().position(), Vec3(2.0f, 0.05f, 2.0f));
}

TEST_F(BlobShadowTest, SeesOnlyTheGroundLayers) {
    BlobShadowsOn();
    engine::GameObject& crate = tw->CreateObject("Crate");
    crate.SetLayer(PROP_LAYER);
    crate.transform().SetPosition(Vec3(1.0f, 0.25f, 2.0f));
    // The crate's top is at 0.25 + 0.05 = 0.3, between the robot at 1 and the ground at 0. A cast
    // that ignored the mask would put the shadow at 0.35 instead of 0.05.
    crate.AddComponent<engine::BoxCollider>(Vec3(1.0f, 0.1f, 1.0f));
    robot->transform().SetPosition(Vec3(1.0f, 1.0f, 2.0f));
    PlayerBlobShadow& shadow = AddShadow();
    tw.Step();
    ExpectNear(shadow.transform().position(), Vec3(1.0f, 0.05f, 2.0f));
}

TEST_F(BlobShadowTest, AFollowerSitsExactlyAtTheRobotEachFrameStep) {
    engine::GameObject& follower = tw->CreateObject("Follower");
    const engine::Quat turn = engine::Math::Euler(0.0f, 90.0f, 0.0f);
    follower.transform().SetRotation(turn);
    follower.transform().SetLocalScale(Vec3(2.0f));
    CopyPlayerPosition& copy = follower.AddComponent<CopyPlayerPosition>();
    tw.Step();
    EXPECT_EQ(copy.target, &robot->transform());
    ExpectNear(follower.transform().position(), Vec3(1.0f, 0.5f, 2.0f));

    for (int i = 1; i <= 3; ++i) {
        robot->transform().SetPosition(Vec3(1.0f + i, 0.5f, 2.0f - i));
        robot->transform().SetRotation(engine::Math::Euler(0.0f, 30.0f * i, 0.0f));
        tw.Step();
        // Compared with the robot's position of the same step, so a follower lagging one frame
        // would be off by 1 in x and z.
        ExpectNear(follower.transform().position(), robot->transform().position());
    }
    EXPECT_NEAR(engine::Math::Angle(follower.transform().rotation(), turn), 0.0f, 0.05f);
    EXPECT_EQ(follower.transform().localScale(), Vec3(2.0f));
}

TEST_F(BlobShadowTest, AFollowerWithoutARobotStaysPutAndSaysSo) {
    robot->SetTag("Untagged");
    engine::GameObject& follower = tw->CreateObject("Follower");
    follower.transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    follower.AddComponent<CopyPlayerPosition>();
    tw.Step(2);
    ExpectNear(follower.transform().position(), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_TRUE(
        tw.log().Contains(engine::LogLevel::Warning, "CopyPlayerPosition: no object tagged \"Player\" to follow"));

    // A robot removed while the follower lives is let go of, not followed into freed memory.
    robot->SetTag("Player");
    engine::GameObject& follower2 = tw->CreateObject("Follower 2");
    follower2.AddComponent<CopyPlayerPosition>();
    tw.Step();
    // follower2 has already copied (1, 0.5, 2) by now and must keep it through both steps after
    // the robot is gone.
    tw->Destroy(*robot);
    tw.Step(2);
    ExpectNear(follower2.transform().position(), Vec3(1.0f, 0.5f, 2.0f));
}
