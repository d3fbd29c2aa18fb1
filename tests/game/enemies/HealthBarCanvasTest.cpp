/*
 * Checks how a health-bar canvas turns the active enemies into quads, by reading its mesh back
 * after the world has been stepped. Enemies reach the canvas through the shared list
 * ZombieHealthBar::Active, which they join on enabling and leave on deactivation. A drawn enemy
 * adds two quads in a row, background then foreground, so enemy n of the list owns quads 2n and 2n
 * + 1 as long as those before it are drawn too. Changes to health, position or window size show in
 * the mesh after a step, so the tests step before they read. The number of slots is settled at the
 * first frame, which makes the enemies present then matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/enemies/NewHealthBarCanvas.h"
#include "tests/game/enemies/HealthBarTestWorld.h"
#include "tests/support/AllocCounter.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using healthbar_test::Quads;
using ZombieTypes::NewHealthBarCanvas;

namespace {

// Adds the canvas under test before a test body creates its enemies. The first frame has not run
// at that point, so a test can still choose how many enemies that frame sees.
class NewHealthBarCanvasTest : public healthbar_test::HealthBarTest {
  protected:
    NewHealthBarCanvas* bars = nullptr;

    void SetUp() override {
        bars = &AddGraphic<NewHealthBarCanvas>();
        // Opaque black and red differ from each other, so a colour check also proves which of the
        // two quads was read.
        bars->backgroundColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        bars->foregroundColor = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    }
};

// One row of the health table. The width is read only when shown is true, since a hidden bar must
// leave no quads at all.
struct HealthCase {
    float health;
    bool shown;
    float foregroundWidth; // 0: background only
};

} // namespace

TEST_F(NewHealthBarCanvasTest, DrawsABackgroundAndAForegroundThatFollowsTheHealth) {
    const std::vector<HealthCase> cases = {
        {100.0f, true, 46.0f}, {50.0f, true, 23.0f},
        {2.0f, true, 0.92f},   {1.0f, false, 0.0f}, // the float quotient 0.01 is just below 0.01 in double
        {0.0f, false, 0.0f},   {-30.0f, false, 0.0f},
        {250.0f, true, 46.0f}, // above full health the bar stays full
    };
    // One enemy serves all the rows, so a bar hidden by one row has to come back in a later one:
    // -30 draws nothing, then 250 draws a full bar.
    ZombieHealthBar& bar = AddEnemy(Vec3(0.0f));
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.health);
        bar.zombieHealth->currHealth = c.health;
        tw.Step();
        const auto quads = Quads(bars->mesh());
        if (!c.shown) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 2u);
        // The origin projects to (960, 540) and the bar is centred there: 960 - 50 / 2 = 935 and
        // 540 - 8 / 2 = 536.
        EXPECT_EQ(quads[0].min, Vec2(935.0f, 536.0f));
        EXPECT_EQ(quads[0].size(), Vec2(50.0f, 8.0f));
        EXPECT_EQ(quads[0].color, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(quads[1].min, Vec2(937.0f, 538.0f)); // inset by the border from the left edge
        // The border of 2 on both sides leaves 50 - 4 = 46 units for full health, so a health of 2
        // out of 100 gives 46 × 0.02 = 0.92.
        EXPECT_NEAR(quads[1].size().x, c.foregroundWidth, 1e-4f);
        EXPECT_FLOAT_EQ(quads[1].size().y, 4.0f);
        EXPECT_EQ(quads[1].color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        // Two quads of two triangles each: 2 × 6 = 12 indices.
        EXPECT_EQ(bars->mesh().currentIndexCount(), 12);
    }
}

TEST_F(NewHealthBarCanvasTest, BarsFollowTheirEnemiesAtTheirHeightOffset) {
    ZombieHealthBar& a = AddEnemy(Vec3(-2.0f, 0.0f, 0.0f), 100.0f, 1.5f);
    ZombieHealthBar& b = AddEnemy(Vec3(3.0f, -1.0f, 4.0f), 100.0f, 0.5f);
    tw.Step();
    auto quads = Quads(bars->mesh());
    ASSERT_EQ(quads.size(), 4u);
    // The expected point is the enemy's position with the height offset added to y before
    // projection: 0 + 1.5 = 1.5 here, and -1 + 0.5 = -0.5 for the second enemy.
    const Vec2 pa = Projected(Vec3(-2.0f, 1.5f, 0.0f));
    const Vec2 pb = Projected(Vec3(3.0f, -0.5f, 4.0f));
    EXPECT_NEAR(quads[0].center().x, pa.x, 1e-3f);
    EXPECT_NEAR(quads[0].center().y, pa.y, 1e-3f);
    // Quad 1 is the first enemy's foreground, so the second enemy's background is quad 2.
    // Backgrounds are compared because they are centred on the anchor at any health.
    EXPECT_NEAR(quads[2].center().x, pb.x, 1e-3f);
    EXPECT_NEAR(quads[2].center().y, pb.y, 1e-3f);

    a.transform().SetPosition(Vec3(1.0f, 2.0f, 0.0f));
    (void)b;
    tw.Step();
    quads = Quads(bars->mesh());
    const Vec2 moved = Projected(Vec3(1.0f, 3.5f, 0.0f));
    EXPECT_NEAR(quads[0].center().x, moved.x, 1e-3f);
    EXPECT_NEAR(quads[0].center().y, moved.y, 1e-3f);
}

TEST_F(NewHealthBarCanvasTest, ListsActiveEnemiesInEnableOrderAndDrawsTwoQuadsForEach) {
    std::vector<ZombieHealthBar*> enemies;
    for (int i = 0; i < 10; ++i) enemies.push_back(&AddEnemy(Vec3(static_cast<float>(i - 5), 0.0f, 0.0f)));
    tw.Step();
    // Compares pointers in order, so it checks the enable order as well as the membership.
    EXPECT_EQ(ZombieHealthBar::Active, enemies);
    EXPECT_EQ(Quads(bars->mesh()).size(), 20u);
    EXPECT_EQ(bars->mesh().currentIndexCount(), 20 * 6);

    // A pooled enemy leaves the list when deactivated and comes back at the end when spawned again.
    enemies[3]->gameObject().SetActive(false);
    tw.Step();
    EXPECT_EQ(ZombieHealthBar::Active.size(), 9u);
    EXPECT_EQ(ZombieHealthBar::Active[3], enemies[4]);
    auto quads = Quads(bars->mesh());
    ASSERT_EQ(quads.size(), 18u);
    // Three enemies of two quads come before index 6, so it is now the background of enemies[4],
    // which stands at x = 4 - 5 = -1.
    EXPECT_NEAR(quads[6].center().x, Projected(Vec3(-1.0f, 0.0f, 0.0f)).x, 1e-3f);

    enemies[3]->gameObject().SetActive(true);
    // No step comes between: enabling the object updates the list at once.
    EXPECT_EQ(ZombieHealthBar::Active.back(), enemies[3]);
}

TEST_F(NewHealthBarCanvasTest, AnchorsOutsideTheCanvasOrBehindTheCameraDrawNothing) {
    // One anchor far to the right, one far below, and one at z = -20, behind the camera at z = -10
    // that looks along +Z.
    const Vec3 positions[] = {Vec3(40.0f, 0.0f, 0.0f), Vec3(0.0f, -40.0f, 0.0f), Vec3(0.0f, 0.0f, -20.0f)};
    for (const Vec3& p : positions) AddEnemy(p);
    tw.Step();
    EXPECT_EQ(bars->mesh().currentVertCount(), 0);
}

TEST_F(NewHealthBarCanvasTest, FollowsTheCanvasWhenTheWindowChangesSize) {
    AddEnemy(Vec3(0.0f));
    tw.Step();
    // A square window: the 1920 × 1080 reference matched half-way gives a canvas of 1440 × 1440 units.
    ui.SetScreenSize(Vec2(1080.0f, 1080.0f));
    // The camera's pixel size is set separately from the screen's, so both have to change
    // together. The canvas scale is √(1080 / 1920 × 1080 / 1080) = 0.75, and 1080 / 0.75 = 1440
    // puts the centre at 720.
    camera->SetPixelSize(1080, 1080);
    tw.Step(2);
    const Vec2 centre = Quads(bars->mesh())[0].center();
    EXPECT_NEAR(centre.x, 720.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 720.0f, 1e-2f);
}

TEST_F(NewHealthBarCanvasTest, NeverCatchesTouches) {
    tw.Step();
    EXPECT_FALSE(bars->raycastTarget());
    // The point is the middle of a graphic that covers the whole canvas, so a graphic open to
    // touches would be hit here.
    EXPECT_EQ(ui.Raycast(Vec2(960.0f, 540.0f)), nullptr);
}

TEST_F(NewHealthBarCanvasTest, MakesItsSlotsOnceAndLeavesBarsBeyondThemUndrawn) {
    for (int i = 0; i < NewHealthBarCanvas::MIN_SLOTS; ++i) AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(bars->slotCount(), NewHealthBarCanvas::MIN_SLOTS);
    EXPECT_EQ(Quads(bars->mesh()).size(), 2u * NewHealthBarCanvas::MIN_SLOTS);

    AddEnemy(Vec3(0.0f));
    tw.Step(2);
    EXPECT_EQ(bars->slotCount(), NewHealthBarCanvas::MIN_SLOTS);
    EXPECT_EQ(Quads(bars->mesh()).size(), 2u * NewHealthBarCanvas::MIN_SLOTS);
    // The surplus bar is left out for two frames, yet one warning is logged, so the message is not
    // repeated every frame.
    EXPECT_EQ(tw.log().CountLevel(engine::LogLevel::Warning), 1);
}

TEST_F(NewHealthBarCanvasTest, MoreEnemiesThanTheMinimumAtTheFirstFrameGetASlotEach) {
    // The enemies exist before the first step, so the slot count follows them instead of stopping
    // at the minimum.
    for (int i = 0; i < NewHealthBarCanvas::MIN_SLOTS + 20; ++i) AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(bars->slotCount(), NewHealthBarCanvas::MIN_SLOTS + 20);
    EXPECT_EQ(Quads(bars->mesh()).size(), 2u * (NewHealthBarCanvas::MIN_SLOTS + 20));
}

TEST_F(NewHealthBarCanvasTest, RebuildingEveryFrameAllocatesNothing) {
    std::vector<ZombieHealthBar*> enemies;
    for (int i = 0; i < 60; ++i) enemies.push_back(&AddEnemy(Vec3(static_cast<float>(i % 10) - 5.0f, 0.0f, i * 0.1f)));
    // Lets first-time allocations, such as the slots made at the first frame, happen before the
    // counting starts.
    tw.Step(3);

    voltrun::AllocCounter::Start();
    for (int frame = 0; frame < 30; ++frame) {
        for (ZombieHealthBar* e : enemies) {
            e->transform().Translate(Vec3(0.01f, 0.0f, 0.0f));
            e->zombieHealth->currHealth -= 1.0f;
        }
        tw.Step();
    }
    // Counting has to stop before Quads() is called, because that builds a vector of its own.
    const auto allocations = voltrun::AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    // Health falls from 100 to 70 and x moves by 0.3, so all 60 bars are still drawn and the count
    // covers full rebuilds.
    EXPECT_EQ(Quads(bars->mesh()).size(), 120u);
}

// Uses a bare world without a canvas or a step, as the fraction is computed on request. The health
// is added before the bar, which must find it on the same object. 20 / 80 gives 0.25 and -40 / 80
// gives -0.5; limiting the value is left to whoever draws it.
TEST(ZombieHealthBarTest, ReportsTheHealthFractionUnclamped) {
    voltrun::TestWorld tw;
    engine::GameObject& o = tw->CreateObject("Enemy");
    ZombieHealth& h = o.AddComponent<ZombieHealth>();
    ZombieHealthBar& bar = o.AddComponent<ZombieHealthBar>();
    EXPECT_EQ(bar.zombieHealth, &h);
    h.maxHealth = 80;
    h.currHealth = 20.0f;
    EXPECT_FLOAT_EQ(bar.HealthPercentage(), 0.25f);
    h.currHealth = -40.0f;
    EXPECT_FLOAT_EQ(bar.HealthPercentage(), -0.5f);
}

TEST_F(NewHealthBarCanvasTest, ABarWithoutAHealthIsReportedAndNeverDrawn) {
    // Built by hand because AddEnemy() would also add a health. The bar must stay out of the mesh
    // without disturbing the valid enemy, whose two quads are the only ones expected.
    ZombieHealthBar& bar = tw->CreateObject("Broken Enemy").AddComponent<ZombieHealthBar>();
    AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(bar.zombieHealth, nullptr);
    EXPECT_EQ(bar.HealthPercentage(), 0.0f);
    EXPECT_EQ(tw.log().CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(Quads(bars->mesh()).size(), 2u);
}
