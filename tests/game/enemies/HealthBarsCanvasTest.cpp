/*
 * Checks a health-bar canvas that takes each bar's width and colour from the enemy and its height,
 * border and background from the canvas itself. Enemies are placed through the shared fixture, the
 * world is stepped and the quads are read back from the mesh in list order. An active enemy
 * without health still contributes its background, so the quads per enemy vary between one and two
 * and indices depend on the healths before them. Slots grow when more enemies become active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/ZombieHealthBarsCanvas.h"
#include "tests/game/enemies/HealthBarTestWorld.h"
#include "tests/support/AllocCounter.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using healthbar_test::Quads;
using ZombieTypes::ZombieHealthBarsCanvas;

namespace {

// Sets only the background colour. Height, border and the enemies' own widths keep their defaults
// unless a test changes them.
class ZombieHealthBarsCanvasTest : public healthbar_test::HealthBarTest {
  protected:
    ZombieHealthBarsCanvas* bars = nullptr;

    void SetUp() override {
        bars = &AddGraphic<ZombieHealthBarsCanvas>();
        bars->Background = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
};

} // namespace

TEST_F(ZombieHealthBarsCanvasTest, TakesWidthAndColourFromEachEnemyAndWholeUnitHeightAndBorder) {
    // Integer division drops the odd unit, so the drawn height is 2 × 3 = 6, not 7.
    bars->Height = 7; // half height 7 / 2 = 3
    bars->Border = 1;
    ZombieHealthBar& a = AddEnemy(Vec3(0.0f), 50.0f);
    a.healthBarWidth = 40.0f;
    a.healthBarColor = Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    ZombieHealthBar& b = AddEnemy(Vec3(2.0f, 0.0f, 0.0f), 100.0f);
    b.healthBarWidth = 80.0f;
    b.healthBarColor = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    tw.Step();

    const auto quads = Quads(bars->mesh());
    ASSERT_EQ(quads.size(), 4u);
    // The bar is centred on (960, 540): 960 - 40 / 2 = 940 and 540 - 3 = 537. The foreground
    // starts one border further in on both axes and is 6 - 2 × 1 = 4 high.
    EXPECT_EQ(quads[0].min, Vec2(940.0f, 537.0f));
    EXPECT_EQ(quads[0].size(), Vec2(40.0f, 6.0f));
    EXPECT_EQ(quads[0].color, bars->Background);
    EXPECT_EQ(quads[1].min, Vec2(941.0f, 538.0f));
    EXPECT_EQ(quads[1].size(), Vec2(19.0f, 4.0f)); // (40 - 2 × 1) × 0.5
    EXPECT_EQ(quads[1].color, a.healthBarColor);
    EXPECT_FLOAT_EQ(quads[2].size().x, 80.0f);
    // Full health fills the inner width: 80 - 2 × 1 = 78.
    EXPECT_FLOAT_EQ(quads[3].size().x, 78.0f);
    EXPECT_EQ(quads[3].color, b.healthBarColor);

    // The foreground colour is written at every draw, so a changed colour shows on the next frame.
    a.healthBarColor = Vec4(1.0f, 1.0f, 0.0f, 1.0f);
    tw.Step();
    EXPECT_EQ(Quads(bars->mesh())[1].color, a.healthBarColor);
}

TEST_F(ZombieHealthBarsCanvasTest, ADeadEnemyKeepsItsEmptyBackgroundUntilDeactivated) {
    // Zero, overkill and just alive: the first two must look the same, with no foreground of
    // negative width.
    const float healths[] = {0.0f, -25.0f, 1.0f};
    std::vector<ZombieHealthBar*> enemies;
    for (float h : healths) enemies.push_back(&AddEnemy(Vec3(0.0f), h));
    tw.Step();
    const auto quads = Quads(bars->mesh());
    ASSERT_EQ(quads.size(), 4u); // two backgrounds alone, then the nearly dead enemy's pair
    EXPECT_EQ(quads[0].color, bars->Background);
    EXPECT_EQ(quads[1].color, bars->Background);
    // A health of 1 out of 100 still gets a foreground here: 46 × 0.01 = 0.46.
    EXPECT_NEAR(quads[3].size().x, 0.46f, 1e-4f);

    enemies[0]->gameObject().SetActive(false);
    tw.Step();
    // One background went with the deactivated enemy, leaving one background alone and one pair: 1
    // + 2 = 3.
    EXPECT_EQ(Quads(bars->mesh()).size(), 3u);
}

TEST_F(ZombieHealthBarsCanvasTest, GrowsItsSlotsWhenMoreEnemiesAreActive) {
    AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(bars->slotCount(), ZombieHealthBarsCanvas::MIN_SLOTS);
    // With the enemy already there this makes MIN_SLOTS + 10, all of which must get a slot
    // although the first frame made fewer.
    for (int i = 0; i < ZombieHealthBarsCanvas::MIN_SLOTS + 9; ++i) AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(bars->slotCount(), ZombieHealthBarsCanvas::MIN_SLOTS + 10);
    EXPECT_EQ(Quads(bars->mesh()).size(), 2u * (ZombieHealthBarsCanvas::MIN_SLOTS + 10));
}

TEST_F(ZombieHealthBarsCanvasTest, FollowsTheCanvasWhenTheScreenChangesSize) {
    AddEnemy(Vec3(0.0f));
    tw.Step();
    EXPECT_EQ(Quads(bars->mesh())[0].center(), Vec2(960.0f, 540.0f));
    // A square window: the 1920 × 1080 reference matched half-way gives a canvas of 1440 × 1440 units.
    ui.SetScreenSize(Vec2(1080.0f, 1080.0f));
    camera->SetPixelSize(1080, 1080);
    // The anchor stays at the middle of the view, so only the canvas size moves it: from (960,
    // 540) to 1440 / 2 = 720 on both axes.
    tw.Step(2);
    const Vec2 centre = Quads(bars->mesh())[0].center();
    EXPECT_NEAR(centre.x, 720.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 720.0f, 1e-2f);
}

TEST_F(ZombieHealthBarsCanvasTest, ReportsTheScreenAsItsPreferredLayoutSize) {
    // At 16:9 the canvas would still measure 1920 × 1080 units, so the expected 1600 × 900 shows
    // that the preferred size is the screen's and not the canvas's. It is read without a step.
    ui.SetScreenSize(Vec2(1600.0f, 900.0f));
    EXPECT_EQ(bars->preferredWidth(), 1600.0f);
    EXPECT_EQ(bars->preferredHeight(), 900.0f);
    EXPECT_EQ(bars->minWidth(), 0.0f);
    EXPECT_EQ(bars->flexibleWidth(), -1.0f);
    EXPECT_EQ(bars->layoutPriority(), 0);
}

TEST_F(ZombieHealthBarsCanvasTest, RebuildingAtASteadyEnemyCountAllocatesNothing) {
    std::vector<ZombieHealthBar*> enemies;
    for (int i = 0; i < 40; ++i) enemies.push_back(&AddEnemy(Vec3(static_cast<float>(i % 8) - 4.0f, 0.0f, 0.0f)));
    // Warm-up frames, so that the buffers have their working size before counting begins.
    tw.Step(3);
    voltrun::AllocCounter::Start();
    for (int frame = 0; frame < 30; ++frame) {
        // Health is written directly, so nobody is deactivated and the list stays at 40. It goes
        // from 100 to -50, passing zero at frame 20, so the count also covers bars that lose their
        // foreground.
        for (ZombieHealthBar* e : enemies) e->zombieHealth->currHealth -= 5.0f;
        tw.Step();
    }
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
}
