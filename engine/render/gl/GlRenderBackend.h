#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlShaderProgram;
class GlMeshCache;
class GlTextureCache;
class Material;
struct DrawBatch;

/// Draws frames with OpenGL 3.3 core: instanced lit and unlit meshes, ground decals, blended surfaces back to
/// front, particle quads, then the interface draw list with its clip rectangles.
///
/// Create it while the window's context is current and call Initialize(); it draws into whatever framebuffer
/// is bound (the window's back buffer). Destroy it before the context.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// Checks the context (OpenGL 3.3 or later), builds the programs and buffers. False, with logged reasons,
    /// when the context cannot draw.
    bool Initialize();
    bool isInitialized() const { return initialized_; }

    const char* name() const override { return "OpenGL"; }
    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void ReleaseResources(const std::vector<std::uint64_t>& ids) override;

    /// Waits until the GPU has finished every command given so far (benchmarks, captures).
    void Finish();
    /// Frames that may wait for the GPU while the next is made, under KeepFramesAhead.
    static constexpr int FRAMES_AHEAD = 3;
    /// Call once a frame, after it is given: waits until the frame FRAMES_AHEAD before it is drawn, so that frames
    /// never pile up without bound where nothing else holds them back (an offscreen window's are never shown).
    void KeepFramesAhead();
    /// Draw calls issued in the last frame.
    int lastDrawCalls() const { return drawCalls_; }
    /// Pixels of the target the 3D scene was last drawn into (smaller than the viewport when it is stretched).
    std::int64_t lastScenePixels() const { return scenePixels_; }

    /// Fragments that passed the depth test and were written: by the 3D scene (before any stretch) and by the
    /// interface.
    struct FragmentCount {
        std::int64_t scene = -1;
        std::int64_t ui = -1;
    };
    /// Counts the fragments of the next frame drawn; that frame waits for the GPU to finish it (measurements).
    void CountFragmentsOfNextFrame() { countFragments_ = true; }
    /// The count of the last frame counted (-1 before any).
    const FragmentCount& lastFragments() const { return lastFragments_; }
    /// "OpenGL 4.5 (Core Profile) Mesa ..." and the renderer's name, once initialised.
    const std::string& glVersion() const { return version_; }
    const std::string& glRenderer() const { return renderer_; }

private:
    void DrawBatches(const RenderFrame& frame, const std::vector<DrawBatch>& batches);
    void DrawParticles(const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame);
    void ApplyBlend(int blend);
    void UseMaterial(const GlShaderProgram& program, const Material& material);
    void UploadInstances(const RenderFrame& frame);

    void UseSceneTarget(const RenderFrame& frame);
    void PresentSceneTarget(const RenderFrame& frame);

    std::unique_ptr<GlShaderProgram> meshProgram_;
    std::unique_ptr<GlShaderProgram> vertexLitProgram_;
    /// The program meshes are drawn with this frame.
    const GlShaderProgram* sceneProgram_ = nullptr;
    std::unique_ptr<GlShaderProgram> particleProgram_;
    std::unique_ptr<GlShaderProgram> uiProgram_;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::uint32_t instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;
    std::uint32_t particleVao_ = 0;
    std::uint32_t particleBuffer_ = 0;
    std::uint32_t particleIndices_ = 0;
    std::size_t particleBytes_ = 0;
    int particleIndexQuads_ = 0;
    std::uint32_t uiVao_ = 0;
    std::uint32_t uiVertices_ = 0;
    std::uint32_t uiIndices_ = 0;
    std::size_t uiVertexBytes_ = 0;
    std::size_t uiIndexBytes_ = 0;
    std::vector<std::uint32_t> quadIndexStaging_;
    /// The scene drawn below the viewport's size (low detail), stretched over it before the interface.
    std::uint32_t sceneFramebuffer_ = 0;
    std::uint32_t sceneColor_ = 0;
    std::uint32_t sceneDepth_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    /// The framebuffer being drawn into when Draw began (the window's).
    int targetFramebuffer_ = 0;
    bool scaledScene_ = false;
    int width_ = 0;
    int height_ = 0;
    int drawCalls_ = 0;
    std::int64_t scenePixels_ = 0;
    std::uint32_t fragmentQueries_[2] = {0, 0};
    FragmentCount lastFragments_;
    bool countFragments_ = false;
    bool initialized_ = false;
    bool drewFrame_ = false;
    // The fences after the last frames given (GLsync), a ring; null where none is set.
    void* frameFences_[FRAMES_AHEAD] = {};
    int nextFence_ = 0;
    bool warnedBadUi_ = false;
    std::string version_;
    std::string renderer_;
};

} // namespace engine
