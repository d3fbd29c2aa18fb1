/*
 * Draws through the real OpenGL backend into a hidden offscreen window, reads the picture back and
 * checks colours at chosen pixels. Most tests build a scene in the world, run frames through the
 * WindowedRunner and find the pixels to sample by projecting world points with the same camera
 * that drew them. One test hands the backend a frame directly, and the last checks the halving of
 * texture levels on plain byte arrays, with no window at all. Tests that need a context are
 * skipped where none can be opened.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Engine.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlTextureCache.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Both sizes are even, so a scene at half size is exactly 160 by 120 and the picture divides into
// whole 2x2 blocks.
constexpr int W = 320;
constexpr int H = 240;

// Four bytes a pixel, top row first. A default image has size 0 and no pixels, which is also what
// a failed load leaves.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Colour at a screen point (pixels, origin lower-left as cameras and the interface count).
    Vec3 At(const Vec2& screen) const {
        // Fractions are cut off, so 100.7 reads column 100. There is no bounds check: the point
        // must lie inside the picture.
        const int x = static_cast<int>(screen.x);
        // Turns the row round, since rows are stored from the top: in a picture 240 high, screen y
        // 0 reads row 239 and y 239 reads row 0.
        const int y = height - 1 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
};

::testing::AssertionResult Near(const Vec3& got, const Vec3& want, float tolerance) {
    // Each channel must be within the tolerance by itself. 0.02 allows about 5 steps of 255, and 0
    // demands equal bytes.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), Vec3(tolerance)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

// A small lit scene drawn offscreen through the whole pipeline and captured to a PNG file.
class GlScene : public voltrun::WorldTest {
protected:
    // Makes no camera: each test sets up its own view. The driver variable comes before Open,
    // where SDL's video starts.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        world().AddModule(&render);
        runner = std::make_unique<WindowedRunner>(world(), render);
        WindowSettings settings;
        settings.width = W;
        settings.height = H;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        if (!runner->Open(settings, &error)) GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
    }
    void TearDown() override {
        // The runner refers to the module, so it is destroyed first.
        runner.reset();
        world().RemoveModule(&render);
    }

    // The asset store keeps the material; the caller gets a reference and may go on changing it,
    // as the poster and ribbon do.
    Material& Mat(const char* name, Material::Shader shader, const Vec4& colour,
                  Material::Blend blend = Material::Blend::Opaque) {
        Material& m = render.assets().CreateMaterial(name, shader, blend);
        m.SetMainColor(colour);
        return m;
    }
    // The renderer gets pointers to the mesh and material, which come from the asset store and so
    // outlast the call. Angles are in degrees.
    GameObject& Put(const char* name, Mesh& mesh, Material& material, const Vec3& at, const Vec3& euler = Vec3(0)) {
        GameObject& o = world().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        o.AddComponent<MeshRenderer>(&mesh, &material);
        return o;
    }
    Image Load(const std::filesystem::path& path) {
        Image img;
        int channels = 0;
        // The final 4 makes stb_image return RGBA whatever the file holds, which is the layout At
        // expects; channels only receives the file's own count.
        stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
        if (data) {
            // The pixels are copied so that stb's buffer can be freed here. If loading failed, the
            // image stays empty and the caller's size checks catch it before any pixel is read.
            img.rgba.assign(data, data + static_cast<std::size_t>(img.width) * img.height * 4);
            stbi_image_free(data);
        }
        return img;
    }

    RenderModule render;
    std::unique_ptr<WindowedRunner> runner;
};

} // namespace

TEST_F(GlScene, LitTexturedParticleRibbonAndInterfaceLayersAllReachThePicture) {
    AssetStore& assets = render.assets();
    Mesh& cube = assets.CreateMesh("Cube");
    Primitives::Cube(cube);
    Mesh& sphere = assets.CreateMesh("Sphere");
    Primitives::Sphere(sphere, 0.6f);
    Mesh& floor = assets.CreateMesh("Floor");
    Primitives::Plane(floor, Vec2(30.0f));
    Mesh& quad = assets.CreateMesh("Quad");
    Primitives::Quad(quad);

    // A two-texel texture, point sampled: green on the left half, magenta on the right.
    Texture& split = assets.CreateTexture("Split", 2, 1);
    split.SetPixel(0, 0, Vec4(0, 1, 0, 1));
    split.SetPixel(1, 0, Vec4(1, 0, 1, 1));
    // Point sampling keeps the two colours apart, so a sample somewhat off a texel's centre still
    // reads pure green or magenta.
    split.SetFilter(Texture::Filter::Point);

    Material& red = Mat("Red", Material::Shader::Lit, Vec4(0.9f, 0.15f, 0.1f, 1));
    Material& blue = Mat("Blue", Material::Shader::Lit, Vec4(0.1f, 0.2f, 0.9f, 1));
    Material& grey = Mat("Floor", Material::Shader::Lit, Vec4(0.5f, 0.5f, 0.5f, 1));
    Material& poster = Mat("Poster", Material::Shader::Unlit, Vec4(1));
    // The same property name is used in both calls, which is what makes the split texture the
    // poster's main one.
    poster.BindMainTexture("Texture2D_3D5420BB");
    poster.SetTexture("Texture2D_3D5420BB", &split);
    Material& ribbonMat = Mat("Ribbon", Material::Shader::Unlit, Vec4(1), Material::Blend::AlphaBlend);
    // Lets the ribbon show whichever way its triangles face.
    ribbonMat.SetDoubleSided(true);

    GameObject& camObject = world().CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.transform().SetPosition(Vec3(0, 3, -8));
    camObject.transform().LookAt(Vec3(0, 0.5f, 0));
    Camera& cam = camObject.AddComponent<Camera>();
    cam.SetBackgroundColor(Vec4(0.1f, 0.1f, 0.3f, 1));

    GameObject& sun = world().CreateObject("Sun");
    // Shines towards +X and down, with no Z part. The cube's −Z face, turned 45°, has the normal
    // (−0.71, 0, −0.71), and its dot product with the direction back to the light is about 0.66;
    // for the +X face it is about −0.66, so only ambient light reaches that one.
    sun.transform().SetForward(glm::normalize(Vec3(1, -0.4f, 0)));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(Vec3(1));
    light.SetIntensity(0.8f);
    light.SetAmbient(Vec3(0.2f));

    Put("Floor", floor, grey, Vec3(0));
    Put("Red Cube", cube, red, Vec3(-2, 0.5f, 0), Vec3(0, 45, 0));
    Put("Blue Ball", sphere, blue, Vec3(2, 0.6f, 0));
    Put("Poster", quad, poster, Vec3(0, 2.2f, 1.5f)).transform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));

    // A ribbon rebuilt every frame from code, like a blade trail, in solid cyan.
    Mesh& ribbon = assets.CreateMesh("Ribbon");
    ribbon.SetDynamic(true);
    Put("Ribbon", ribbon, ribbonMat, Vec3(0));
    std::vector<Vec3> rv;
    // One colour for each of the eight vertices: four columns of a lower and an upper one.
    std::vector<Vec4> rc(8, Vec4(0, 1, 1, 1));
    std::vector<std::uint32_t> ri;
    // Runs for j = 0, 2 and 4, joining each column to the next with two triangles: j = 0 gives 0,
    // 1, 2 and 2, 1, 3. Three quads, 18 indices.
    for (std::uint32_t j = 0; j + 2 < 8; j += 2) ri.insert(ri.end(), {j, j + 1, j + 2, j + 2, j + 1, j + 3});

    ParticleEffect::Settings sparks;
    // Forty large particles with no speed, born within 0.05 of the object and living far longer
    // than the few frames drawn, stay in one clump, so sampling its centre is sure to hit it.
    sparks.burst = 40;
    sparks.speed = Vec2(0.0f);
    sparks.lifetime = Vec2(30.0f);
    sparks.size = Vec2(0.9f);
    sparks.radius = 0.05f;
    // Equal start and end colours keep the age of a particle out of the check.
    sparks.startColor = sparks.endColor = Vec4(1, 0.9f, 0.2f, 1);
    GameObject& burst = world().CreateObject("Sparks");
    burst.transform().SetPosition(Vec3(3.2f, 3.2f, 2));
    ParticleEffect& fx = burst.AddComponent<ParticleEffect>(sparks);
    fx.Play();

    // Interface over everything: a bar whose left half is filled, and a red square clipped to its left half.
    UiDrawList ui;
    ui.AddRect(Vec2(20, 20), Vec2(120, 40), Vec4(0.15f, 0.15f, 0.15f, 1));
    ui.AddRect(Vec2(22, 22), Vec2(70, 38), Vec4(1.0f, 1.0f, 1.0f, 1));
    // The clip is given as a corner and a size: x from 200 to 220 and y from 20 to 60. Of the two
    // points sampled later, 210 lies inside and 230 outside, though both are within the square.
    ui.AddRect(Vec2(200, 20), Vec2(240, 60), Vec4(1, 0, 0, 1), nullptr, UiClipRect{200, 20, 20, 40});
    render.SetUiDrawList(&ui);

    for (int frame = 0; frame < 3; ++frame) {
        // Without this the vertices would pile up from frame to frame and no longer match the
        // eight colours.
        rv.clear();
        for (int k = 0; k < 4; ++k) {
            // Columns stand at x = −0.6, −0.2, 0.2 and 0.6, so the later sample at x = 0, y = 0.6
            // falls in the middle quad, halfway up.
            rv.push_back(Vec3(-0.6f + 0.4f * k, 0.2f, -3.0f));
            rv.push_back(Vec3(-0.6f + 0.4f * k, 1.0f, -3.0f));
        }
        ribbon.Clear();
        ribbon.SetVertices(rv);
        ribbon.SetColors(rc);
        ribbon.SetTriangles(ri);
        runner->RunFrame(1.0f / 60.0f);
    }
    const auto shot = tw.dataDir() / "render-test.png";
    runner->Run({.frames = 0, .screenshot = shot});
    ASSERT_TRUE(std::filesystem::exists(shot));
    const Image img = Load(shot);
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);
    // Keep a copy for people to look at.
    std::error_code ec;
    // With the error code given, a failed copy does not throw, so it cannot fail the test.
    std::filesystem::copy_file(shot, std::filesystem::temp_directory_path() / "voltrun-render-test.png",
                               std::filesystem::copy_options::overwrite_existing, ec);

    // Drops the depth and keeps the pixel position, which counts from the lower left just as
    // Image::At does.
    auto screen = [&](const Vec3& world) { return Vec2(cam.WorldToScreenPoint(world)); };
    // Faces of the cube, slightly inside their centres.
    const Quat turn = Math::Euler(0, 45, 0);
    // Has to agree with where the red cube was put, as does the turn; otherwise the samples miss
    // its faces.
    const Vec3 cubeCentre(-2, 0.5f, 0);
    // Turned 45° the cube shows its −Z face to the camera's left, towards the light, and its +X face to the
    // camera's right, away from it.
    const Vec2 litFace = screen(cubeCentre + turn * Vec3(0.0f, 0.1f, -0.49f));
    // The cube's faces lie 0.5 from its centre, so 0.49 is just beneath the surface and projects
    // onto the face. Turned, the offset becomes about (0.35, 0.1, −0.35), which is to the right
    // and towards the camera.
    const Vec2 shadedFace = screen(cubeCentre + turn * Vec3(0.49f, 0.1f, 0.0f));
    const Vec3 lit = img.At(litFace), shaded = img.At(shadedFace);
    EXPECT_GT(lit.r, shaded.r + 0.2f) << "the face towards the light is brighter";
    EXPECT_GT(lit.r, lit.g * 2.0f) << "and red";
    EXPECT_GT(shaded.r, 0.1f) << "ambient reaches the shaded face";
    EXPECT_GT(shaded.r, shaded.b);

    // Samples the front of the ball, 0.55 out of its radius of 0.6. Its normal there is close to
    // −Z, square to the light's direction.
    const Vec3 ball = img.At(screen(Vec3(2, 0.6f, -0.55f)));
    EXPECT_GT(ball.b, ball.r * 3.0f + 0.05f) << "the ball is blue (its front gets only ambient light)";
    EXPECT_GT(ball.b, ball.g * 1.5f);

    // The poster is 2 wide, so 0.5 either side of its middle is the centre of each half, well away
    // from the seam between the texels.
    const Vec3 left = img.At(screen(Vec3(-0.5f, 2.2f, 1.5f)));
    const Vec3 right = img.At(screen(Vec3(0.5f, 2.2f, 1.5f)));
    EXPECT_TRUE(Near(left, Vec3(0, 1, 0), 0.02f)) << "texture's first texel on the left";
    EXPECT_TRUE(Near(right, Vec3(1, 0, 1), 0.02f)) << "second texel on the right";

    EXPECT_TRUE(Near(img.At(screen(Vec3(0.0f, 0.6f, -3.0f))), Vec3(0, 1, 1), 0.02f)) << "ribbon";

    // Four pixels in from the top right corner, where only the background shows; it also serves as
    // the base for the spark check.
    const Vec3 sky = img.At(Vec2(W - 4, H - 4));
    EXPECT_TRUE(Near(sky, Vec3(0.1f, 0.1f, 0.3f), 0.02f));
    const Vec3 spark = img.At(screen(Vec3(3.2f, 3.2f, 2)));
    EXPECT_GT(spark.r, sky.r + 0.5f) << "the particle burst shows";

    EXPECT_TRUE(Near(img.At(Vec2(40, 30)), Vec3(1), 0.02f)) << "filled half of the bar";
    EXPECT_TRUE(Near(img.At(Vec2(100, 30)), Vec3(0.15f), 0.02f)) << "empty half of the bar";
    EXPECT_TRUE(Near(img.At(Vec2(210, 40)), Vec3(1, 0, 0), 0.02f)) << "inside the clip";
    // The tolerance is wider here because the check is negated: the pixel must not come anywhere
    // near red.
    EXPECT_FALSE(Near(img.At(Vec2(230, 40)), Vec3(1, 0, 0), 0.2f)) << "outside the clip";
}

TEST_F(GlScene, CaptureMatchesTheViewportAndFollowsAResize) {
    GameObject& camObject = world().CreateObject("Main Camera");
    camObject.AddComponent<Camera>().SetBackgroundColor(Vec4(1, 0.5f, 0, 1));
    runner->RunFrame(1.0f / 60.0f);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render.CaptureFrame(px, w, h));
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // The background fills the whole picture, so the first pixel will do whichever row comes
    // first.
    EXPECT_EQ(px[0], 255);
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(camObject.GetComponent<Camera>()->pixelWidth(), W);
}

TEST_F(GlScene, AnInterfaceListWithMissingVerticesIsRefusedNotDrawn) {
    world().CreateObject("Main Camera").AddComponent<Camera>().SetBackgroundColor(Vec4(0, 0, 1, 1));
    UiDrawList ui;
    // Covers the whole window in red, so any drawing of the list would hide the blue scene.
    ui.AddRect(Vec2(0), Vec2(W, H), Vec4(1, 0, 0, 1));
    // A single bad index is enough: the rectangle has nowhere near 999 vertices, and the whole
    // list must be refused.
    ui.indices[2] = 999;
    render.SetUiDrawList(&ui);
    runner->RunFrame(1.0f / 60.0f);
    // The second frame shows that the message is logged once and not again for every frame.
    runner->RunFrame(1.0f / 60.0f);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render.CaptureFrame(px, w, h));
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255) << "the scene shows, the broken list does not";
    EXPECT_EQ(log().Count("Interface draw list refers to missing vertices; not drawn"), 1);
}

TEST_F(GlScene, ASceneDrawnSmallerIsStretchedOverTheWholeViewportUnderASharpInterface) {
    // Filled in by hand and given straight to the backend, so neither the world nor a Camera
    // component takes part.
    RenderFrame frame;
    frame.width = W;
    frame.height = H;
    frame.hasCamera = true;
    frame.clearColor = Vec4(0, 0, 1, 1);
    // The scene is drawn at 160 by 120 and then enlarged; the interface must not be.
    frame.sceneScale = 0.5f;
    UiDrawList ui;
    // A line one pixel wide: drawn at full size it stays one pixel wide.
    ui.AddRect(Vec2(100, 100), Vec2(101, 140), Vec4(1, 0, 0, 1));
    frame.ui = &ui;
    GlRenderBackend& gl = runner->backend();
    gl.Draw(frame);
    gl.Finish();
    Image img;
    ASSERT_TRUE(gl.ReadPixels(img.rgba, img.width, img.height));
    ASSERT_EQ(img.width, W);
    EXPECT_TRUE(Near(img.At(Vec2(0, 0)), Vec3(0, 0, 1), 0.02f));
    // The far corner would miss the clear colour if the small scene were left at its own size in
    // the lower left.
    EXPECT_TRUE(Near(img.At(Vec2(W - 1, H - 1)), Vec3(0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(img.At(Vec2(100, 120)), Vec3(1, 0, 0), 0.02f));
    // With the neighbour on the other side, this proves the line is exactly one pixel wide; drawn
    // at scene size and enlarged it could not be.
    EXPECT_TRUE(Near(img.At(Vec2(101, 120)), Vec3(0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(img.At(Vec2(99, 120)), Vec3(0, 0, 1), 0.02f));
}

TEST_F(GlScene, LowDetailOnASoftwareRendererDrawsTheSceneAtHalfSizeInBlocksOfFourPixels) {
    Mesh& sphere = render.assets().CreateMesh("Sphere");
    Primitives::Sphere(sphere, 1.3f);
    Material& red = Mat("Red", Material::Shader::Lit, Vec4(0.9f, 0.15f, 0.1f, 1));
    GameObject& camObject = world().CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.transform().SetPosition(Vec3(0, 0, -6));
    camObject.transform().LookAt(Vec3(0));
    camObject.AddComponent<Camera>().SetBackgroundColor(Vec4(0.1f, 0.1f, 0.3f, 1));
    world().CreateObject("Sun").AddComponent<Light>().SetAmbient(Vec3(0.2f));
    // Off the pixel grid, so that its rim crosses blocks at every height.
    Put("Ball", sphere, red, Vec3(0.013f, 0.021f, 0));

    // Share of the 2x2 pixel blocks that are of one colour.
    auto blockShare = [](const Image& img) {
        int whole = 0, blocks = 0;
        // Steps by two both ways, 160 by 120 blocks in a full picture, and leaves out an odd last
        // row or column. The height is even, so the blocks fall in the same places whether counted
        // from the top or the bottom.
        for (int y = 0; y + 1 < img.height; y += 2)
            for (int x = 0; x + 1 < img.width; x += 2) {
                const Vec3 a = img.At(Vec2(x, y));
                // Zero tolerance: enlarging without smoothing copies a scene pixel exactly, so
                // even a one-step difference counts against the block.
                if (Near(a, img.At(Vec2(x + 1, y)), 0.0f) && Near(a, img.At(Vec2(x, y + 1)), 0.0f) &&
                    Near(a, img.At(Vec2(x + 1, y + 1)), 0.0f))
                    ++whole;
                ++blocks;
            }
        return static_cast<double>(whole) / blocks;
    };
    auto draw = [this](std::string_view detail) {
        world().settings().SetString(GraphicsDetail::KEY, detail);
        // Draws one frame more than the check interval, so that the new setting has been taken up
        // by the frame that is captured.
        for (int i = 0; i < RenderModule::DETAIL_CHECK_FRAMES + 1; ++i) runner->RunFrame(1.0f / 60.0f);
        Image img;
        // EXPECT and not ASSERT, because a fatal assertion returns nothing and this lambda returns
        // an image.
        EXPECT_TRUE(render.CaptureFrame(img.rgba, img.width, img.height));
        return img;
    };
    const Image high = draw(GraphicsDetail::HIGH);
    // The block checks below hold only where the enlarged scene is not smoothed.
    if (!render.detail().onSoftwareRenderer()) GTEST_SKIP() << "a graphics card stretches the scene smoothly";
    const Image low = draw(GraphicsDetail::LOW);
    ASSERT_TRUE(render.detail().isLow());
    // 19200 pixels, a quarter of the viewport's 76800.
    EXPECT_EQ(runner->backend().lastScenePixels(), (W / 2) * (H / 2));
    // An exact comparison is fine: when all blocks are whole, a count is divided by itself.
    EXPECT_EQ(blockShare(low), 1.0) << "every 2x2 block is one scene pixel";
    // The control: it shows that the share of 1 at low detail does not come from a picture that is
    // flat anyway.
    EXPECT_LT(blockShare(high), 1.0) << "the lit ball's shading and rim vary within blocks at full size";
    EXPECT_TRUE(Near(low.At(Vec2(W / 2, H / 2)), high.At(Vec2(W / 2, H / 2)), 0.02f)) << "the same picture";
}

// Mip levels made for the driver: each texel the mean of the 2 x 2 it covers, rounded across the row first and then
// down, as Mesa's software renderer makes them (a plain rounded mean of four would differ from its levels by one).
TEST(GlTextureCacheLevels, EachTexelIsTheMeanOfItsRowPairsRoundedAsTheSoftwareRendererRoundsIt) {
    // Sizes are those of the source level. Each side of the result is half of it, rounded down but
    // at least 1: 3 by 2 gives 1 by 1, and 1 by 4 gives 1 by 2.
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::uint8_t> red; // the red channel of each texel, row 0 first
        std::vector<std::uint8_t> want;
    };
    // In the first case the row 0, 1 averages 0.5 and rounds to 1, the row 0, 0 gives 0, and 1
    // with 0 rounds to 1 again, where a plain mean of 0.25 would give 0. In the fourth, 100, 200
    // and 50, 60 give 150 and 55, whose mean of 102.5 becomes 103.
    const Case cases[] = {
        {"the row rounded before the column", 2, 2, {0, 1, 0, 0}, {1}},
        {"a plain mean", 2, 2, {10, 20, 30, 40}, {25}},
        {"rounding down the column", 2, 2, {0, 0, 0, 1}, {1}},
        {"two texels from four", 4, 2, {0, 2, 100, 200, 4, 6, 50, 60}, {3, 103}},
        {"a one-texel-wide strip repeats its column", 1, 4, {8, 16, 32, 64}, {12, 48}},
        {"an odd last column left out", 3, 2, {0, 10, 90, 0, 10, 90}, {5}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> from;
        // Only red varies. Green and alpha are constant and must come through unchanged; at 255 a
        // sum of two no longer fits in a byte, so alpha would show an overflow.
        for (std::uint8_t r : c.red) from.insert(from.end(), {r, 7, 255, 255});
        std::vector<std::uint8_t> to;
        // Needs no OpenGL context, so this test also runs on machines where the scene tests are
        // skipped.
        GlTextureCache::HalveLevel(from, c.width, c.height, to);
        // Stops the test on a wrong size, since the loop below indexes the result by the expected
        // count.
        ASSERT_EQ(to.size(), c.want.size() * 4) << c.name;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(to[i * 4], c.want[i]) << c.name << ", texel " << i;
            EXPECT_EQ(to[i * 4 + 1], 7) << c.name;
            EXPECT_EQ(to[i * 4 + 3], 255) << c.name;
        }
    }
}
