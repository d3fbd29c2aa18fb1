/*
 * Steps a small world with a RenderModule attached and inspects the RenderFrame it leaves behind:
 * batches, instances, decals, particle vertices, light and camera. Objects are placed first, then
 * tw.Step() gathers and draws them, so the expectations on a frame come after a step. The tests
 * mostly run on the null backend, whose counters show what reached it, and one swaps in a backend
 * that counts as drawing. Others cover the limits of low detail, the painting of waiting textures
 * and a steady scene that must not allocate.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiDrawList.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Fixture with one module, a few shared meshes and materials, and a camera tagged MainCamera. The
// world is given a pointer to render, which is a member here and so is destroyed before the base
// class; TearDown therefore takes the module out of the world first.
class RenderModuleTest : public voltrun::WorldTest {
protected:
    void SetUp() override {
        world().AddModule(&render);
        cube = &render.assets().CreateMesh("Cube");
        Primitives::Cube(*cube);
        sphere = &render.assets().CreateMesh("Sphere");
        Primitives::Sphere(*sphere);
        red = &render.assets().CreateMaterial("Red");
        blue = &render.assets().CreateMaterial("Blue");
        glass = &render.assets().CreateMaterial("Glass", Material::Shader::Unlit, Material::Blend::AlphaBlend);
        GameObject& cam = world().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // The camera keeps its default rotation and looks along +z. An object at z = 0 is thus 10
        // units ahead of it, and one at z = -30 is 20 units behind.
        cam.transform().SetPosition(Vec3(0, 0, -10));
        cam.AddComponent<Camera>();
    }
    void TearDown() override { world().RemoveModule(&render); }

    // Adds a new object with a MeshRenderer on each call. Mesh and material may be null, which the
    // culling test uses to show that such a renderer is skipped.
    MeshRenderer& Put(Mesh* mesh, Material* material, const Vec3& at) {
        GameObject& o = world().CreateObject("Thing");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(mesh, material);
    }
    // The cast is unchecked, so call this only while the module still has its default null
    // backend, not after SetBackend has installed another kind.
    const NullRenderBackend& null() const { return static_cast<const NullRenderBackend&>(render.backend()); }

    RenderModule render;
    Mesh* cube = nullptr;
    Mesh* sphere = nullptr;
    Material* red = nullptr;
    Material* blue = nullptr;
    Material* glass = nullptr;
};

} // namespace

// Three distinct pairs of mesh and material give three batches however many objects there are: 10
// red cubes, 4 blue cubes and 3 red spheres, 17 instances in all.
TEST_F(RenderModuleTest, SameMeshAndMaterialShareOneInstancedDraw) {
    for (int i = 0; i < 10; ++i) Put(cube, red, Vec3(i - 5, 0, 0));
    for (int i = 0; i < 4; ++i) Put(cube, blue, Vec3(i - 2, 2, 0));
    for (int i = 0; i < 3; ++i) Put(sphere, red, Vec3(i - 1, -2, 0));
    tw.Step();
    const RenderFrame& f = render.frame();
    ASSERT_EQ(f.opaque.size(), 3u);
    int total = 0;
    // Batches are recognised by mesh and material rather than by position, so the test does not
    // depend on the order in which they are listed.
    for (const DrawBatch& b : f.opaque) {
        total += b.instanceCount;
        if (b.mesh == cube && b.material == red) {
            EXPECT_EQ(b.instanceCount, 10);
        } else if (b.mesh == cube && b.material == blue) {
            EXPECT_EQ(b.instanceCount, 4);
        } else {
            EXPECT_EQ(b.mesh, sphere);
            EXPECT_EQ(b.instanceCount, 3);
        }
    }
    EXPECT_EQ(total, 17);
    EXPECT_EQ(null().frameCount(), 1);
    // The backend's own count must agree with the sum over the batches, so no instance is lost
    // between gathering and drawing.
    EXPECT_EQ(null().lastInstanceCount(), 17);
}

TEST_F(RenderModuleTest, HiddenDisabledAndOutOfViewRenderersAreNotDrawn) {
    Put(cube, red, Vec3(0, 0, 0));
    Put(cube, red, Vec3(0, 0, 0)).SetEnabled(false);
    Put(cube, red, Vec3(0, 0, 0)).gameObject().SetActive(false);
    Put(cube, red, Vec3(0, 0, -30));  // behind the camera
    Put(cube, red, Vec3(500, 0, 10)); // far to the side
    Put(nullptr, red, Vec3(0, 0, 0));
    Put(cube, nullptr, Vec3(0, 0, 0));
    tw.Step();
    EXPECT_EQ(render.visibleCount(), 1);
    // Only the two renderers outside the view count as culled. The disabled one, the one on an
    // inactive object and the two lacking a mesh or material are in neither count, so 7 renderers
    // give 1 visible and 2 culled.
    EXPECT_EQ(render.culledCount(), 2);
    ASSERT_EQ(render.frame().opaque.size(), 1u);
    EXPECT_EQ(render.frame().opaque[0].instanceCount, 1);
}

// With the camera at z = -10 the cubes at z = 2, 8 and 5 are 12, 18 and 15 units away, so the
// order must be green, blue, red. They are created in another order, and the tints serve to tell
// the instances apart without splitting the batch.
TEST_F(RenderModuleTest, BlendedSurfacesAreDrawnFarToNear) {
    Put(cube, glass, Vec3(0, 0, 2)).SetTint(Vec4(1, 0, 0, 1));
    Put(cube, glass, Vec3(0, 0, 8)).SetTint(Vec4(0, 1, 0, 1));
    Put(cube, glass, Vec3(0, 0, 5)).SetTint(Vec4(0, 0, 1, 1));
    tw.Step();
    const RenderFrame& f = render.frame();
    ASSERT_EQ(f.transparent.size(), 1u) << "neighbours with equal mesh and material still merge";
    const DrawBatch& b = f.transparent[0];
    ASSERT_EQ(b.instanceCount, 3);
    // Instances of all batches share one array, so a batch's own start at firstInstance and run
    // for instanceCount entries.
    EXPECT_EQ(f.instances[b.firstInstance].tint, Vec4(0, 1, 0, 1));
    EXPECT_EQ(f.instances[b.firstInstance + 1].tint, Vec4(0, 0, 1, 1));
    EXPECT_EQ(f.instances[b.firstInstance + 2].tint, Vec4(1, 0, 0, 1));
}

TEST_F(RenderModuleTest, DecalsLieFlatAndFadeOut) {
    Material& blood = render.assets().CreateMaterial("Blood", Material::Shader::Unlit, Material::Blend::AlphaBlend);
    GameObject& o = world().CreateObject("Blood Quad");
    o.transform().SetPosition(Vec3(1, 0, 3));
    // Pitch 90 would stand the decal's local up axis on its side, while the yaw of 30 is a turn
    // that leaves it flat. Only the pitch has to go for the check on up below to hold.
    o.transform().SetEulerAngles(Vec3(90, 30, 0));
    o.transform().SetLocalScale(Vec3(2, 2, 2));
    Decal& d = o.AddComponent<Decal>(&blood, Vec2(1.5f));
    d.SetFade(0.25f);
    tw.Step();
    ASSERT_EQ(render.frame().decals.size(), 1u);
    const DrawInstance& inst = render.frame().instances[render.frame().decals[0].firstInstance];
    EXPECT_FLOAT_EQ(inst.tint.a, 0.25f);
    // The w of 0 keeps the translation out, so this is a pure direction. Normalising removes the
    // scale.
    const Vec3 up = glm::normalize(Vec3(inst.model * Vec4(0, 1, 0, 0)));
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "pitch is dropped";
    // The first column of the model matrix carries the width: decal size 1.5 times object scale 2
    // gives 3.
    EXPECT_NEAR(glm::length(Vec3(inst.model[0])), 3.0f, 1e-4f);
    // A decal faded to zero is left out of the frame altogether rather than drawn with zero alpha.
    d.SetFade(0.0f);
    tw.Step();
    EXPECT_TRUE(render.frame().decals.empty());
}

TEST_F(RenderModuleTest, ParticlesBecomeCameraFacingQuadsAndTheUiListIsPassedOn) {
    ParticleEffect::Settings s;
    s.burst = 7;
    // Five seconds is far longer than the single step below, so all 7 particles of the burst are
    // still alive when counted.
    s.lifetime = Vec2(5.0f);
    world().CreateObject("Sparks").AddComponent<ParticleEffect>(s).Play();
    // Every particle, as at High; a software renderer found by earlier windows of this program would choose Low.
    world().settings().SetString(GraphicsDetail::KEY, GraphicsDetail::HIGH);
    UiDrawList ui;
    ui.AddRect(Vec2(0), Vec2(10), Vec4(1));
    render.SetUiDrawList(&ui);
    tw.Step();
    ASSERT_EQ(render.frame().particles.size(), 1u);
    EXPECT_EQ(render.frame().particles[0].quadCount, 7);
    const auto& v = render.frame().particleVertices;
    // The cross product of two edges gives the quad's normal, which must lie along the camera's z
    // axis. The dot product keeps its sign, so this also fixes the winding: with two corners
    // swapped it would be -1.
    EXPECT_NEAR(glm::dot(glm::normalize(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position)),
                         Vec3(0, 0, 1)),
                1.0f, 1e-4f);
    EXPECT_TRUE(null().lastHadUi());
    EXPECT_EQ(null().lastParticleQuadCount(), 7);
}

TEST_F(RenderModuleTest, WithoutACameraNothingIsGatheredButTheFrameStillRuns) {
    world().Find("Main Camera")->SetActive(false);
    Put(cube, red, Vec3(0));
    tw.Step();
    EXPECT_FALSE(render.frame().hasCamera);
    EXPECT_TRUE(render.frame().opaque.empty());
    // The backend still receives a frame, with hasCamera false and nothing to draw in it.
    EXPECT_EQ(null().frameCount(), 1);
}

TEST_F(RenderModuleTest, TheLightMadeFirstShadesTheFrame) {
    GameObject& sun = world().CreateObject("Sun");
    // Pitch 90 turns the light's forward from +z to straight down, hence the direction with y = -1
    // below.
    sun.transform().SetEulerAngles(Vec3(90, 0, 0));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(Vec3(1, 0.5f, 0.25f));
    light.SetIntensity(2.0f);
    world().CreateObject("Moon").AddComponent<Light>().SetIntensity(0.1f);
    tw.Step();
    EXPECT_NEAR(render.frame().lightDirection.y, -1.0f, 1e-5f);
    // Colour is multiplied by intensity: (1, 0.5, 0.25) times 2. The second light adds nothing to
    // it.
    EXPECT_EQ(render.frame().lightColor, Vec3(2, 1, 0.5f));
}

TEST_F(RenderModuleTest, ASteadySceneDrawsWithoutAllocating) {
    // Fills a grid 20 wide and 15 high in front of the camera: x runs from -10 to 9, and the
    // integer division i / 20 takes y from -7 to 7. The two remainders mix both meshes with both
    // materials.
    for (int i = 0; i < 300; ++i) Put(i % 2 ? cube : sphere, i % 3 ? red : blue, Vec3(i % 20 - 10, i / 20 - 7, 5));
    Put(cube, glass, Vec3(0, 0, 3));
    Mesh& trail = render.assets().CreateMesh("Trail");
    trail.SetDynamic(true);
    Put(&trail, glass, Vec3(0));
    ParticleEffect::Settings s;
    s.rate = 100.0f;
    s.looping = true;
    s.capacity = 200;
    world().CreateObject("Sparks").AddComponent<ParticleEffect>(s).Play();
    std::vector<Vec3> pos(16);
    std::vector<Vec4> col(16, Vec4(1));
    std::vector<std::uint32_t> tri;
    // Each pass joins two neighbouring pairs of vertices into a quad of two triangles. j runs over
    // 0, 2, up to 12, whose last index is 15, so the strip has 7 quads and stays within the 16
    // vertices.
    for (std::uint32_t j = 0; j + 2 < 16; j += 2) tri.insert(tri.end(), {j, j + 1, j + 2, j + 2, j + 1, j + 3});
    // Refills vectors that were sized beforehand. The counter also sees this code, so it must not
    // allocate either.
    auto rebuild = [&](int frame) {
        for (int k = 0; k < 16; ++k) pos[k] = Vec3(k * 0.1f + frame * 0.01f, k % 2, 0);
        trail.Clear();
        trail.SetVertices(pos);
        trail.SetColors(col);
        trail.SetTriangles(tri);
    };
    UiDrawList ui;
    render.SetUiDrawList(&ui);
    auto frame = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rebuild(i);
            ui.Clear();
            for (int r = 0; r < 20; ++r) ui.AddRect(Vec2(r * 10.0f, 0), Vec2(r * 10.0f + 8, 8), Vec4(1));
            tw.Step();
        }
    };
    // Warm-up: buffers may grow to their working size here, before counting starts.
    frame(60);
    voltrun::AllocCounter::Start();
    frame(300);
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    // Guards against an empty success: a scene that had dropped out of view would also allocate
    // nothing.
    EXPECT_GT(render.visibleCount(), 300);
}

TEST_F(RenderModuleTest, LowDetailShrinksTheSceneAndCapsParticlesAndDecals) {
    ParticleEffect::Settings s;
    s.capacity = 400;
    s.burst = 400;
    s.lifetime = Vec2(5.0f);
    world().CreateObject("Sparks").AddComponent<ParticleEffect>(s).Play();
    Material& blood = render.assets().CreateMaterial("Blood", Material::Shader::Unlit, Material::Blend::AlphaBlend);
    for (int i = 0; i < RenderModule::LOW_MAX_DECALS + 10; ++i) {
        GameObject& o = world().CreateObject("Blood Quad");
        // Rows of eight at z = 5, spread so that all the decals are in view; only the cap may
        // reduce their number.
        o.transform().SetPosition(Vec3(static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 2.0f, 5));
        o.AddComponent<Decal>(&blood, Vec2(0.5f));
    }
    // Chosen by the player, whatever device earlier windows of this program found.
    world().settings().SetString(GraphicsDetail::KEY, GraphicsDetail::HIGH);
    tw.Step();
    EXPECT_FALSE(render.detail().isLow());
    EXPECT_EQ(render.frame().sceneScale, 1.0f);
    EXPECT_FALSE(render.frame().vertexLighting);
    EXPECT_EQ(render.frame().particleVertices.size(), 400u * 4u);
    // The scene has no mesh renderers, so the instances are the decals alone and their number
    // shows whether the cap applied.
    EXPECT_EQ(static_cast<int>(render.frame().instances.size()), RenderModule::LOW_MAX_DECALS + 10);

    world().settings().SetString(GraphicsDetail::KEY, GraphicsDetail::LOW);
    // A changed setting is not promised to act on the very next frame, so the test steps
    // DETAIL_CHECK_FRAMES frames for the module to pick it up.
    tw.Step(RenderModule::DETAIL_CHECK_FRAMES);
    EXPECT_TRUE(render.detail().isLow());
    EXPECT_EQ(render.frame().sceneScale, RenderModule::LOW_SCENE_SCALE);
    // Smooth stretching of the smaller scene is expected only where the device is not a software
    // renderer, so the expected value follows the device found.
    EXPECT_EQ(render.frame().smoothSceneStretch, !render.detail().onSoftwareRenderer());
    EXPECT_TRUE(render.frame().vertexLighting);
    EXPECT_EQ(render.frame().particleVertices.size(), static_cast<std::size_t>(RenderModule::LOW_MAX_PARTICLE_QUADS) * 4);
    EXPECT_EQ(static_cast<int>(render.frame().instances.size()), RenderModule::LOW_MAX_DECALS);
}

TEST_F(RenderModuleTest, LowDetailDrawsOneParticleInTwoOfEveryEffectAndKeepsEachOnesPickForItsLife) {
    ParticleEffect::Settings s;
    s.capacity = 60;
    s.burst = 60;
    s.speed = Vec2(0.0f);
    // The wide range of lifetimes, 0.2 to 2 seconds, spreads the deaths over the frames checked
    // below, so places in the particle array keep being refilled.
    s.lifetime = Vec2(0.2f, 2.0f);
    ParticleEffect& sparks = world().CreateObject("Sparks").AddComponent<ParticleEffect>(s);
    sparks.Play();
    world().settings().SetString(GraphicsDetail::KEY, GraphicsDetail::HIGH);
    tw.Step();
    EXPECT_EQ(render.frame().particleVertices.size(), sparks.particles().size() * 4);

    world().settings().SetString(GraphicsDetail::KEY, GraphicsDetail::LOW);
    tw.Step(RenderModule::DETAIL_CHECK_FRAMES);
    ASSERT_TRUE(render.detail().isLow());
    // Particles die at different ages and the effect fills their places with its last ones; those drawn stay the
    // ones picked at birth, so none flickers in and out.
    for (int frame = 0; frame < 40 && !sparks.particles().empty(); ++frame) {
        // Works out the expected picks from the serials, which stay with a particle when it moves
        // to another place in the array. An index would not do: it changes as soon as an earlier
        // particle dies.
        std::vector<Vec3> picked;
        for (const ParticleEffect::Particle& p : sparks.particles())
            if (p.serial % RenderModule::LOW_PARTICLE_STRIDE == 0) picked.push_back(p.position);
        const std::vector<ParticleVertex>& quads = render.frame().particleVertices;
        ASSERT_EQ(quads.size(), picked.size() * 4) << "frame " << frame;
        for (std::size_t q = 0; q < picked.size(); ++q) {
            // Corners 0 and 2 lie opposite each other, so their midpoint is the quad's centre.
            // Quads are expected in the order of the particles they were made from.
            const Vec3 centre = (quads[q * 4].position + quads[q * 4 + 2].position) * 0.5f;
            EXPECT_LT(glm::length(centre - picked[q]), 1e-4f) << "frame " << frame << ", quad " << q;
        }
        tw.Step();
    }
    // Of 60 particles fewer than 30 may remain, otherwise too few places were refilled for the
    // loop above to prove much.
    EXPECT_LT(sparks.particles().size(), 30u) << "most of the particles died on the way";
}

namespace {

// A backend that draws nowhere but is not the null one, as a window's is.
struct DrawingBackend : RenderBackend {
    const char* name() const override { return "drawing"; }
    void Draw(const RenderFrame&) override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

} // namespace

// Pictures left to paint are painted ahead of their first showing, one a drawn frame, so that no frame paints them
// all; a world that draws nothing never paints them.
TEST_F(RenderModuleTest, PicturesLeftToPaintArePaintedOneADrawnFrame) {
    Texture& star = render.assets().CreateTexture("Star", 8, 8);
    Texture& gear = render.assets().CreateTexture("Gear", 8, 8);
    render.assets().CreateTexture("Painted", 8, 8);
    for (Texture* t : {&star, &gear}) t->PaintLater([](Texture& picture) { picture.SetPixel(1, 1, Vec4(0.0f)); });
    // Under the null backend even three steps leave both pictures waiting.
    tw.Step(3);
    EXPECT_TRUE(star.waitsToBePainted());
    EXPECT_TRUE(gear.waitsToBePainted());

    DrawingBackend drawing;
    render.SetBackend(&drawing);
    tw.Step();
    // One step paints one picture, and the one created first goes first.
    EXPECT_FALSE(star.waitsToBePainted());
    EXPECT_TRUE(gear.waitsToBePainted());
    tw.Step();
    EXPECT_FALSE(gear.waitsToBePainted());
    EXPECT_EQ(gear.GetPixel(1, 1), Vec4(0.0f));
    // A picture made later is reached too.
    Texture& later = render.assets().CreateTexture("Later", 8, 8);
    later.PaintLater([](Texture& picture) { picture.SetPixel(2, 2, Vec4(0.0f)); });
    tw.Step();
    EXPECT_FALSE(later.waitsToBePainted());
    // So is one of another store, after the module's own, while that store lives.
    auto other = std::make_shared<AssetStore>();
    render.assets().PaintAlso(other);
    Texture& elsewhere = other->CreateTexture("Elsewhere", 8, 8);
    elsewhere.PaintLater([](Texture& picture) { picture.SetPixel(3, 3, Vec4(0.0f)); });
    // One step is enough, because the module's own textures are all painted by now.
    tw.Step();
    EXPECT_FALSE(elsewhere.waitsToBePainted());
    // Gives up the test's own reference; the step after it must still run.
    other.reset();
    tw.Step();
    // The drawing backend is a local of this test and is gone before TearDown runs, so the module
    // has to let go of it here.
    render.SetBackend(nullptr);
}
