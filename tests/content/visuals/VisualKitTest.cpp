/*
 * Builds the blob shadows, enemy health bars and sabre trail of a VisualKit in a small test world
 * and checks where they end up and which materials they use. The fixture supplies the physics and
 * UI modules, an asset store and a tagged floor. A test makes its kit on that store, attaches a
 * visual to an object it has placed, steps the world so the visual can update, then reads back
 * transforms, colours and mesh data. The material test needs no step, since it compares only what
 * two kits take from one store.
 */
#include <gtest/gtest.h>

#include "content/visuals/VisualKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/enemies/NewHealthBarCanvas.h"
#include "game/enemies/ZombieBlobShadow.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"
#include "game/player/PlayerBlobShadow.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/weapons/LitSaberTrail.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;

namespace {

// The modules and the store are declared before the world, so they are destroyed after it and
// outlive the objects in it.
class VisualKitTest : public ::testing::Test {
  protected:
    engine::PhysicsWorld physics;
    engine::UiModule ui;
    engine::AssetStore assets;
    voltrun::TestWorld tw;

    VisualKitTest() {
        tw->AddModule(&physics);
        tw->AddModule(&ui);
        tw->CreateObject("Game Manager").AddComponent<GameManager>();
        LoadingScreen::onInitialize.Raise(); // blob shadows on
        engine::GameObject& floor = tw->CreateObject("Floor");
        floor.SetTag("Ground");
        // The box is one unit high, so a centre at -0.5 puts its top at y = 0, the height the
        // shadow tests expect.
        floor.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<engine::BoxCollider>(Vec3(40.0f, 1.0f, 40.0f));
    }
    // Runs before any member is destroyed, so the modules are unregistered while the world still
    // exists.
    ~VisualKitTest() override {
        tw->RemoveModule(&ui);
        tw->RemoveModule(&physics);
    }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(VisualKitTest, FindsItsMaterialsInTheStoreInsteadOfMakingThemTwice) {
    const content::VisualKit first(assets);
    // Counted after the first kit has added its materials, so any rise afterwards comes from the
    // second.
    const int materials = assets.materialCount();
    const content::VisualKit second(assets);
    EXPECT_EQ(assets.materialCount(), materials);
    EXPECT_EQ(&first.shadowMaterial(), &second.shadowMaterial());
    EXPECT_EQ(&first.trailMaterial(), &second.trailMaterial());
    EXPECT_EQ(first.shadowMaterial().blend(), engine::Material::Blend::AlphaBlend);
    EXPECT_NE(first.shadowMaterial().inputs().mainTexture, nullptr);
}

TEST_F(VisualKitTest, TheRobotsShadowLiesOnTheFloorNotOnTheRobotsOwnBall) {
    const content::VisualKit kit(assets);
    engine::GameObject& robot = tw->CreateObject("Robot");
    robot.SetTag("Player");
    robot.transform().SetPosition(Vec3(1.0f, 2.0f, -1.0f)); // mid-jump
    // Without gravity the robot keeps its height through the step.
    robot.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& ball = tw->CreateObject("Ball", &robot.transform());
    // Centred on the robot at y = 2, the ball reaches down to 1.5, so a shadow that settled on it
    // would miss the expected height of 0.
    ball.AddComponent<engine::SphereCollider>(0.5f);
    PlayerBlobShadow& shadow = kit.AddPlayerBlobShadow(robot);
    tw.Step();
    EXPECT_EQ(shadow.gameObject().name(), "Blob Shadow");
    EXPECT_NE(shadow.GetComponent<engine::Decal>(), nullptr);
    ExpectNear(shadow.transform().position(), Vec3(1.0f, 0.0f, -1.0f));
}

TEST_F(VisualKitTest, AnEnemyGetsAShadowAtItsFeetAndAHealthBarAboveIt) {
    const content::VisualKit kit(assets);
    engine::GameObject& canvas = tw->CreateObject("Level Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    const engine::Vec4 track(0.05f, 0.05f, 0.07f, 0.75f), fill(0.9f, 0.15f, 0.12f, 1.0f);
    auto& bars = content::VisualKit::AddHealthBarsCanvas(canvas, track, fill);
    engine::GameObject& cam = tw->CreateObject("Main Camera");
    cam.transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    cam.AddComponent<engine::Camera>().SetPixelSize(1920, 1080);

    engine::GameObject& enemy = tw->CreateObject("Creeper");
    enemy.transform().SetPosition(Vec3(2.0f, 0.0f, 3.0f));
    enemy.AddComponent<ZombieHealth>();
    ZombieHealthBar& bar = content::VisualKit::AddZombieHealthBar(enemy, 1.6f);
    ZombieBlobShadow& shadow = kit.AddZombieBlobShadow(enemy, 1.2f);
    tw.Step();

    EXPECT_EQ(canvas.transform().GetChild(0), &bars.transform());
    // The list is static and shared by the whole process, so a count of one also shows that no
    // earlier bar is still in it.
    EXPECT_EQ(ZombieHealthBar::Active.size(), 1u);
    EXPECT_EQ(bar.HealthBarYOffset(), 1.6f);
    // One enemy gives two quads, track and fill: 2 × 4 = 8 vertices.
    EXPECT_EQ(bars.mesh().currentVertCount(), 8);
    EXPECT_EQ(bars.backgroundColor, track);
    EXPECT_EQ(bars.foregroundColor, fill);
    ExpectNear(shadow.transform().position(), Vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(shadow.GetComponent<engine::Decal>()->size(), engine::Vec2(1.2f));
}

TEST_F(VisualKitTest, TheSabreTrailsEdgesRunAlongTheBlade) {
    const content::VisualKit kit(assets);
    engine::GameObject& blade = tw->CreateObject("Light Sabre Blade");
    // Turned so that the blade's forward is not a world axis; a trail laid along a fixed axis
    // would fail the last check.
    blade.transform().SetRotation(engine::Math::Euler(0.0f, 35.0f, 20.0f));
    LitSaberTrail& trail = kit.AddSaberTrail(blade, 1.4f);
    auto* renderer = trail.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh(), trail.mesh);
    EXPECT_NE(renderer->material(), &kit.trailMaterial()); // its own copy
    EXPECT_EQ(renderer->material()->blend(), engine::Material::Blend::Additive);

    // The blade has to move for the trail to have a surface: x goes 0, 0.2, 0.4, 0.6, one position
    // a frame.
    for (int i = 0; i < 4; ++i) {
        blade.transform().SetPosition(Vec3(0.2f * i, 0.0f, 0.0f));
        tw.Step();
    }
    // Two edges of two vertices are the least that make a strip, and the reads below need the
    // first pair to exist.
    ASSERT_GE(trail.mesh->vertexCount(), 4);
    const engine::Mat4 toWorld = trail.transform().localToWorldMatrix();
    const Vec3 foot(toWorld * engine::Vec4(trail.mesh->vertices()[0], 1.0f));
    const Vec3 tip(toWorld * engine::Vec4(trail.mesh->vertices()[1], 1.0f));
    // Subtracting cancels the edge's position and leaves its direction and length, which hold for
    // any frame because the blade never rotates while it moves.
    ExpectNear(tip - foot, blade.transform().forward() * 1.4f);
}
