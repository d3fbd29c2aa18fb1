#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/AssetStore.h"
#include "engine/render/GraphicsDetail.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend;
class Camera;
struct UiDrawList;

/// Draws the world each frame: gathers the visible mesh renderers, decals and particles of the main camera
/// into a RenderFrame (Render hook), then hands it with the interface draw list to the backend (EndOfFrame
/// hook, so every module's Render, the interface's included, has run by then).
///
/// Usage:
///   engine::RenderModule render;            // headless: null backend
///   world.AddModule(&render);
///   render.SetBackend(&glBackend);          // windowed/offscreen: the OpenGL backend (not owned)
///   render.SetViewportSize(1280, 720);      // the window's drawable size, on every resize
///   render.SetUiDrawList(&uiList);          // drawn over the scene each frame
///   render.RequestScreenshot("shot.png");   // written after the next frame is drawn
///
/// Opaque renderers are batched by material and mesh into instanced draws, near to far (by the far side of their
/// bounds, so that the floor and the walls, which reach furthest, come after what stands on them and the depth test
/// spares their hidden pixels); blended ones are drawn back to front. Gathering reuses its storage, so a steady scene does not allocate.
class RenderModule : public EngineModule {
public:
    /// Low detail: fraction of the viewport's width and height the 3D scene is drawn at. (0, 1]
    static constexpr float LOW_SCENE_SCALE = 0.5f;
    /// Low detail: one particle in this many of each effect is drawn. [>= 1]
    static constexpr int LOW_PARTICLE_STRIDE = 2;
    /// Low detail: most particle quads drawn in a frame; effects past it are left out. [>= 0]
    static constexpr int LOW_MAX_PARTICLE_QUADS = 128;
    /// Low detail: most ground decals drawn in a frame. [>= 0]
    static constexpr int LOW_MAX_DECALS = 16;
    /// Frames between readings of the detail setting. [> 0]
    static constexpr int DETAIL_CHECK_FRAMES = 60;

    /// With a null backend pointer the module's own null backend is used.
    explicit RenderModule(RenderBackend* backend = nullptr);
    ~RenderModule() override;

    /// The backend drawn through (not owned); null returns to the null backend.
    void SetBackend(RenderBackend* backend);
    RenderBackend& backend() const { return *backend_; }
    /// True while drawing through the built-in null backend.
    bool isHeadless() const { return backend_ == &null_; }
    /// Whether a headless module still gathers every frame for the null backend (on by default: tests look at
    /// what it was given). A headless run of the game turns it off: nothing will be drawn, so the visible renderers,
    /// decals and particles are not gathered and the interface builds no draw list. Cameras still take the
    /// viewport's size and the detail is still chosen, so every component keeps the state it would have.
    void SetGatherWhileHeadless(bool gather) { gatherWhileHeadless_ = gather; }
    /// False when nothing is drawn from the frames gathered (headless, not gathering).
    bool willDraw() const { return !isHeadless() || gatherWhileHeadless_; }

    /// Size of the drawable area in pixels; cameras take it as their pixel size.
    void SetViewportSize(int width, int height);
    int viewportWidth() const { return width_; }
    int viewportHeight() const { return height_; }

    /// The interface geometry drawn over the scene every frame (not owned; null for none).
    void SetUiDrawList(const UiDrawList* list) { ui_ = list; }
    const UiDrawList* uiDrawList() const { return ui_; }

    /// Assets shared by content (meshes, textures, materials).
    AssetStore& assets() { return assets_; }

    /// Writes the next drawn frame to a PNG file at path.
    void RequestScreenshot(const std::filesystem::path& path);
    /// Reads the frame drawn last (valid until the window swaps buffers); false when the backend has no pixels.
    bool CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

    /// The frame gathered last.
    const RenderFrame& frame() const { return frame_; }
    /// Renderers drawn and renderers skipped because they were outside the view, in the last frame.
    int visibleCount() const { return visible_; }
    int culledCount() const { return culled_; }

    /// The detail drawn at, chosen from the "Graphics Detail" setting and the graphics device (see GraphicsDetail).
    const GraphicsDetail& detail() const { return detail_; }

    /// Gathers, draws, and writes a requested screenshot, without running a world frame (tools, tests).
    void DrawNow(Engine& world);

    void Render(Engine& world) override;
    void EndOfFrame(Engine& world) override;

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        Mat4 model;
        Vec4 tint;
        float distance;
        /// Distance from the eye to the far side of the bounds: what opaque surfaces are ordered by.
        float reach;
    };

    void Gather(Engine& world);
    void GatherRenderers(Engine& world, const Vec4* planes, const Vec3& eye);
    void GatherDecals(Engine& world, const Vec4* planes);
    void GatherParticles(Engine& world, const Camera& camera);
    void Draw();
    void Emit(std::vector<Item>& items, std::vector<DrawBatch>& batches);

    NullRenderBackend null_;
    RenderBackend* backend_;
    AssetStore assets_;
    RenderFrame frame_;
    std::vector<Item> opaqueItems_;
    std::vector<Item> blendedItems_;
    std::vector<Item> decalItems_;
    /// Per opaque batch, the least reach of its instances (sorted along with the batches).
    std::vector<std::pair<float, DrawBatch>> opaqueOrder_;
    std::vector<std::uint64_t> released_;
    const UiDrawList* ui_ = nullptr;
    Mesh groundQuad_;
    Texture softDot_;
    Material defaultParticles_;
    std::filesystem::path screenshotPath_;
    std::vector<std::uint8_t> screenshotPixels_;
    bool screenshotRequested_ = false;
    GraphicsDetail detail_;
    int detailCheck_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool gathered_ = false;
    bool gatherWhileHeadless_ = true;
    int width_;
    int height_;
    int visible_ = 0;
    int culled_ = 0;
};

} // namespace engine
