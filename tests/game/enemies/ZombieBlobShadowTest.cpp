/*
 * Drives an enemy's blob shadow through world steps and checks where it ends up in world space. A
 * test normally raises the loading screen's initialize event, then calls MakeEnemy, steps the
 * world and compares the shadow with the enemy's position plus a fixed offset. The raise has to
 * come before the enemy is made: the first test leaves it out and expects the shadow to be
 * destroyed instead. Later tests use the transform's version counter to tell a shadow that was
 * written to from one merely carried along by its parent, and a render module to switch drawing
 * off and on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Decal.h"
#include "engine/render/RenderModule.h"
#include "game/enemies/ZombieBlobShadow.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;

namespace {

// Records where its object stood when it was torn down.
class DestroyWitness : public engine::Component {
  public:
    // Points at variables owned by the test, because the component is gone by the time the result
    // is read. Those variables must outlive the component, which writes through both pointers in
    // OnDestroy.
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

    void SetUp() override { world().CreateObject("Game Manager").AddComponent<GameManager>(); }

    // Starts the shadow at world (2, 4, 3), well away from its proper place (2.1, 0.02, 2.8), so
    // that a shadow which was never placed cannot pass for one that was.
    void MakeEnemy() {
        enemy = &world().CreateObject("Creeper");
        enemy->transform().SetPosition(Vec3(2.0f, 0.0f, 3.0f));
        shadowObject = &world().CreateObject("Blob Shadow", &enemy->transform());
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
    // This is still the starting place, (2, 0, 3) + (0, 4, 0). Had the shadow been placed before
    // it was torn down, y would be 0.02.
    ExpectNear(last, Vec3(2.0f, 4.0f, 3.0f));
    EXPECT_EQ(enemy->transform().childCount(), 0);
}

TEST_F(ZombieBlobShadowTest, FollowsTheEnemyWithAFixedOffsetAndOrientationAlsoInTheAir) {
    LoadingScreen::onInitialize.Raise();
    MakeEnemy();
    tw.Step();
    EXPECT_EQ(shadow->parent, &enemy->transform());
    ExpectNear(shadowObject->transform().position(), Vec3(2.1f, 0.02f, 2.8f));

    enemy->transform().SetPosition(Vec3(-1.0f, 3.0f, 0.0f)); // knocked into the air
    enemy->transform().SetRotation(engine::Math::Euler(0.0f, 200.0f, 15.0f));
    tw.Step();
    // The offset is added along world axes, not the enemy's: -1 + 0.1, 3 + 0.02 and 0 - 0.2,
    // although the enemy is now turned by 200 degrees and tilted.
    ExpectNear(shadowObject->transform().position(), Vec3(-0.9f, 3.02f, -0.2f));
    EXPECT_NEAR(engine::Math::Angle(shadowObject->transform().rotation(), engine::Math::Euler(0.0f, 90.0f, 0.0f)), 0.0f,
                0.05f);
}

// The shadow keeps its world place under the enemy however it moves, turns or grows, and is not touched at all
// while the enemy only moves: as its child it is carried along.
TEST_F(ZombieBlobShadowTest, KeepsItsPlaceUnderAMovingTurningEnemyAndIsLeftAloneWhileTheEnemyOnlyMoves) {
    LoadingScreen::onInitialize.Raise();
    MakeEnemy();
    tw.Step();
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
        bool shadowTouched;
    };
    // The rows run in order on the same enemy, so shadowTouched is relative to the row before.
    // "moved while turned" keeps the 75 degrees already set and expects no write, while "grown"
    // changes only the scale and expects one.
    const Case cases[] = {
        {"moved", {4.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {"moved again", {-3.0f, 1.5f, 6.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {"turned", {-3.0f, 1.5f, 6.0f}, {0.0f, 75.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
        {"moved while turned", {1.0f, 0.0f, 1.0f}, {0.0f, 75.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        {"tipped and moved", {0.0f, 2.0f, 0.0f}, {30.0f, 120.0f, 10.0f}, {1.0f, 1.0f, 1.0f}, true},
        {"grown", {0.0f, 2.0f, 0.0f}, {30.0f, 120.0f, 10.0f}, {2.0f, 1.0f, 3.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->transform().SetPosition(c.position);
        enemy->transform().SetRotation(engine::Math::Euler(c.euler));
        enemy->transform().SetLocalScale(c.scale);
        // Read after the enemy has been changed and before the step, so only writes made during
        // the step count as touching the shadow.
        const unsigned before = shadowObject->transform().version();
        tw.Step();
        ExpectNear(shadowObject->transform().position(), c.position + shadow->shadowPosition);
        EXPECT_NEAR(
            engine::Math::Angle(shadowObject->transform().rotation(), engine::Math::Euler(shadow->shadowRotation)),
            0.0f, 0.05f);
        EXPECT_EQ(shadowObject->transform().version() != before, c.shadowTouched);
    }
    // Moved by something else, or given another offset, it is placed again.
    shadowObject->transform().SetLocalPosition(Vec3(5.0f));
    tw.Step();
    ExpectNear(shadowObject->transform().position(), Vec3(0.0f, 2.0f, 0.0f) + shadow->shadowPosition);
    shadow->shadowPosition = Vec3(0.0f, 0.5f, 0.0f);
    tw.Step();
    ExpectNear(shadowObject->transform().position(), Vec3(0.0f, 2.5f, 0.0f));
    // Below a holder, the holder's turn counts too.
    engine::GameObject& holder = world().CreateObject("Holder");
    enemy->transform().SetParent(&holder.transform());
    // Lets the shadow settle under the new parent chain first, so that the next step tests the
    // holder's turn alone.
    tw.Step();
    holder.transform().SetRotation(engine::Math::Euler(0.0f, 40.0f, 0.0f));
    tw.Step();
    ExpectNear(shadowObject->transform().position(), enemy->transform().position() + shadow->shadowPosition);
    EXPECT_NEAR(engine::Math::Angle(shadowObject->transform().rotation(), engine::Math::Euler(shadow->shadowRotation)),
                0.0f, 0.05f);
}

// Only the renderer reads the shadow: in a world that draws nothing it is left where it is, and once the world
// draws it is placed under its enemy again.
TEST_F(ZombieBlobShadowTest, IsNotPlacedWhileNothingIsDrawn) {
    engine::RenderModule render;
    // With gathering off in a headless world nothing is drawn, which is the state the first half
    // of the test needs.
    render.SetGatherWhileHeadless(false);
    world().AddModule(&render);
    LoadingScreen::onInitialize.Raise();
    MakeEnemy();
    tw.Step();
    enemy->transform().SetRotation(engine::Math::Euler(0.0f, 60.0f, 0.0f));
    tw.Step(2);
    // The shadow sits straight above the enemy, on the axis of the 60 degree turn, so being
    // carried along leaves it at its starting point. A different position would mean it had been
    // placed.
    ExpectNear(shadowObject->transform().position(), Vec3(2.0f, 4.0f, 3.0f));
    render.SetGatherWhileHeadless(true);
    tw.Step();
    ExpectNear(shadowObject->transform().position(), Vec3(2.1f, 0.02f, 2.8f));
    // The module is a local and the world outlives it, so it must be taken out before the test
    // returns. The checks above are EXPECTs, which do not return early, so this line is reached
    // even when one fails.
    world().RemoveModule(&render);
}
