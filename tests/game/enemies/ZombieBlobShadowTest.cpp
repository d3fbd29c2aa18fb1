/*
 * Checks an enemy's blob shadow in its two modes: removed on its first frame, or kept at a fixed
 * world offset from the enemy. MakeEnemy() parents the shadow to the enemy at a spot where
 * following would never leave it, so the position shows whether it has moved. The tests differ in
 * set-up by one event, raised before the enemy is made.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Decal.h"
#include "game/enemies/ZombieBlobShadow.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;

namespace {

// Records where its object stood when it was torn down.
class DestroyWitness : public engine::Component {
  public:
    // Both pointers refer to variables of the test, which must outlive the object carrying this
    // component. Results are copied out because the component is gone once they are checked.
    bool* destroyed;
    Vec3* lastPosition;
    DestroyWitness(bool& d, Vec3& p) : destroyed(&d), lastPosition(&p) {}
    void OnDestroy() override {
        *destroyed = true;
        *lastPosition = transform().position();
    }
};

class ZombieBlobShadowTest : public voltrun::WorldTest {
  protected:
    engine::GameObject* enemy = nullptr;
    engine::GameObject* shadowObject = nullptr;
    ZombieBlobShadow* shadow = nullptr;

    // The manager exists before a test raises the initialize event or makes an enemy.
    void SetUp() override { world().CreateObject("Game Manager").AddComponent<GameManager>(); }

    void MakeEnemy() {
        enemy = &world().CreateObject("Creeper");
        enemy->transform().SetPosition(Vec3(2.0f, 0.0f, 3.0f));
        shadowObject = &world().CreateObject("Blob Shadow", &enemy->transform());
        // In the world this is (2, 4, 3), far from the followed position of (2.1, 0.02, 2.8).
        shadowObject->transform().SetLocalPosition(Vec3(0.0f, 4.0f, 0.0f));
        shadowObject->AddComponent<engine::Decal>();
        shadow = &shadowObject->AddComponent<ZombieBlobShadow>();
        shadow->shadowPosition = Vec3(0.1f, 0.02f, -0.2f);
        shadow->shadowRotation = Vec3(0.0f, 90.0f, 0.0f);
    }
};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(ZombieBlobShadowTest, WithBlobShadowsOffTheShadowGoesOnItsFirstFrameWithoutEverMoving) {
    MakeEnemy();
    bool destroyed = false;
    Vec3 last(0.0f);
    shadowObject->AddComponent<DestroyWitness>(destroyed, last);
    tw.Step();
    EXPECT_TRUE(destroyed);
    // Still the spawn position, so the shadow was removed before it was ever placed under the
    // enemy.
    ExpectNear(last, Vec3(2.0f, 4.0f, 3.0f));
    EXPECT_EQ(enemy->transform().childCount(), 0);
}

TEST_F(ZombieBlobShadowTest, FollowsTheEnemyWithAFixedOffsetAndOrientationAlsoInTheAir) {
    // Without this event the shadow would be destroyed on its first frame, as in the test above.
    LoadingScreen::onInitialize.Raise();
    MakeEnemy();
    tw.Step();
    EXPECT_EQ(shadow->parent, &enemy->transform());
    // Enemy position plus shadowPosition: 2 + 0.1, 0 + 0.02 and 3 - 0.2.
    ExpectNear(shadowObject->transform().position(), Vec3(2.1f, 0.02f, 2.8f));

    enemy->transform().SetPosition(Vec3(-1.0f, 3.0f, 0.0f)); // knocked into the air
    // The turn and tilt must affect neither the offset, which stays along the world axes, nor the
    // shadow's own yaw of 90 degrees. The height does follow: 3 + 0.02 = 3.02.
    enemy->transform().SetRotation(engine::Math::Euler(0.0f, 200.0f, 15.0f));
    tw.Step();
    ExpectNear(shadowObject->transform().position(), Vec3(-0.9f, 3.02f, -0.2f));
    EXPECT_NEAR(engine::Math::Angle(shadowObject->transform().rotation(), engine::Math::Euler(0.0f, 90.0f, 0.0f)), 0.0f,
                0.05f);
}
