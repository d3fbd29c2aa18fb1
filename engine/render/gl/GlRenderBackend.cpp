/*
 * Draws a finished RenderFrame with OpenGL: the scene first, at reduced size if asked, then the
 * interface over it at full size. Initialize must succeed before anything is drawn, and GL calls
 * need the context current. Within Draw the order matters: UseSceneTarget picks the framebuffer,
 * the batches and particles fill it, PresentSceneTarget stretches it onto the caller's target, and
 * DrawUi comes last. The steps pass state through members, chiefly the program in use and whether
 * the scene is scaled. Mesh and texture copies live in two caches, emptied by id through
 * ReleaseResources.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShaderProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

namespace {

constexpr GLsizei INSTANCE_STRIDE = sizeof(DrawInstance);
// The attribute offsets in this code are written by hand, so a change to one of these structs must
// stop the build. An instance is 16 floats of matrix and 4 of tint, 80 bytes in all.
static_assert(sizeof(DrawInstance) == 20 * sizeof(float), "instance layout: mat4 + vec4");
static_assert(sizeof(ParticleVertex) == 9 * sizeof(float), "particle vertex layout");
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "interface vertex layout");

// Grows a buffer to at least bytes (orphaning the old storage) and writes data into it.
void Stream(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    // An element buffer binding is stored in the bound vertex array, so callers streaming indices
    // must bind theirs first.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Doubling keeps a slowly growing frame from reallocating each time: with 1000 bytes held,
        // a need for 1200 gives 2000, and a need for 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan so the driver need not wait for last frame's draws.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

GlRenderBackend::GlRenderBackend() = default;

GlRenderBackend::~GlRenderBackend() {
    if (!initialized_) return;
    for (void* fence : frameFences_)
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
    meshes_.reset();
    textures_.reset();
    meshProgram_.reset();
    vertexLitProgram_.reset();
    if (sceneFramebuffer_) glDeleteFramebuffers(1, &sceneFramebuffer_);
    // Both names are zero if no scaled scene was ever drawn; OpenGL ignores zero names when
    // deleting.
    const GLuint renderbuffers[] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, renderbuffers);
    particleProgram_.reset();
    uiProgram_.reset();
    const GLuint buffers[] = {instanceBuffer_, particleBuffer_, particleIndices_, uiVertices_, uiIndices_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {particleVao_, uiVao_};
    glDeleteVertexArrays(2, arrays);
    if (fragmentQueries_[0]) glDeleteQueries(2, fragmentQueries_);
}

bool GlRenderBackend::Initialize() {
    if (initialized_) return true;
    const int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor, so 3.3 is 33. OpenGL ES contexts
    // are refused whatever their version.
    if (version < 33 || epoxy_is_desktop_gl() == 0) {
        LogError("OpenGL 3.3 core is needed; the context offers version " + std::to_string(version / 10) + "." +
                 std::to_string(version % 10));
        return false;
    }
    version_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    meshProgram_ = std::make_unique<GlShaderProgram>();
    vertexLitProgram_ = std::make_unique<GlShaderProgram>();
    particleProgram_ = std::make_unique<GlShaderProgram>();
    uiProgram_ = std::make_unique<GlShaderProgram>();
    // The first program that fails to build ends the set-up with initialized_ still false, which
    // turns Draw and the other calls into no-ops.
    if (!meshProgram_->Build("mesh", GlShaderSources::MeshVertex(), GlShaderSources::MeshFragment()) ||
        !vertexLitProgram_->Build("vertex-lit mesh", GlShaderSources::MeshVertexLit(),
                                  GlShaderSources::MeshFragmentVertexLit()) ||
        !particleProgram_->Build("particle", GlShaderSources::ParticleVertex(), GlShaderSources::ParticleFragment()) ||
        !uiProgram_->Build("interface", GlShaderSources::UiVertex(), GlShaderSources::UiFragment()))
        return false;
    meshes_ = std::make_unique<GlMeshCache>();
    textures_ = std::make_unique<GlTextureCache>();

    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glGenBuffers(1, &particleIndices_);
    // From here the vertex array records the element buffer and, at each pointer call, the array
    // buffer then bound. Later frames refill the same buffer names, so this layout is set up once.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // Offsets count floats: position takes 0 to 2, uv 3 and 4, colour 5 to 8, which makes the 9
    // floats asserted above.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertices_);
    glGenBuffers(1, &uiIndices_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LogError("OpenGL set-up failed with error " + std::to_string(error));
        return false;
    }
    initialized_ = true;
    return true;
}

void GlRenderBackend::ReleaseResources(const std::vector<std::uint64_t>& ids) {
    if (!initialized_) return;
    // Meshes and textures draw their ids from one sequence, and an id does not tell its kind, so
    // each is offered to both caches.
    for (std::uint64_t id : ids) {
        meshes_->Release(id);
        textures_->Release(id);
    }
}

// Sets depth writing along with the blend mode. Blended surfaces are still tested against depth
// but do not write it, so one drawn later behind another is not cut away. For example, 0.8 at
// alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5 with AlphaBlend and 0.2 + 0.4 = 0.6 with Additive.
void GlRenderBackend::ApplyBlend(int blend) {
    switch (static_cast<Material::Blend>(blend)) {
    case Material::Blend::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case Material::Blend::AlphaBlend:
        glEnable(GL_BLEND);
        // Straight alpha for colour; destination alpha accumulates coverage so captures stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case Material::Blend::Additive:
        glEnable(GL_BLEND);
        // The alpha factors keep the destination's alpha as it was; only colour is added.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

// The program passed in must already be in use, because glUniform calls write to the current
// program. The texture goes to unit 0, the unit Draw gives the sampler.
void GlRenderBackend::UseMaterial(const GlShaderProgram& program, const Material& material) {
    const Material::ShaderInputs& in = material.inputs();
    const GlShaderProgram::Uniforms& u = program.uniforms();
    glUniform4fv(u.color, 1, glm::value_ptr(in.color));
    glUniform1f(u.emission, in.emission);
    glUniform4fv(u.emissionColor, 1, glm::value_ptr(in.emissionColor));
    glUniform1i(u.lit, material.shader() == Material::Shader::Lit ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(in.mainTexture));
    ApplyBlend(static_cast<int>(material.blend()));
    if (material.doubleSided()) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

// Sends the instances of the whole frame at once; each batch then reads its own range, starting at
// firstInstance.
void GlRenderBackend::UploadInstances(const RenderFrame& frame) {
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceBytes_, frame.instances.data(),
           frame.instances.size() * sizeof(DrawInstance));
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    // Reset before the early return, so an uninitialized backend reports no draw calls.
    drawCalls_ = 0;
    if (!initialized_) return;
    width_ = frame.width;
    height_ = frame.height;
    // Remembers the framebuffer the caller had bound: the image must end up there, even when the
    // scene takes a detour through its own target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &targetFramebuffer_);
    UseSceneTarget(frame);
    // Clearing obeys the scissor rectangle and the depth mask, so both are reset first; otherwise
    // parts of the old image or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool counting = countFragments_;
    // A request to count lasts for one frame and is used up here.
    countFragments_ = false;
    if (counting) {
        // Scene and interface need separate queries that do not overlap, since only one
        // samples-passed query can be active at a time. The stretch between them falls outside
        // both.
        if (!fragmentQueries_[0]) glGenQueries(2, fragmentQueries_);
        glBeginQuery(GL_SAMPLES_PASSED, fragmentQueries_[0]);
    }
    if (frame.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Meshes wind clockwise as seen from their front in this left-handed world.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        UploadInstances(frame);

        const Mat4 viewProj = frame.projection * frame.view;
        for (GlShaderProgram* program : {meshProgram_.get(), vertexLitProgram_.get()}) {
            program->Use();
            const GlShaderProgram::Uniforms& u = program->uniforms();
            glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(u.lightDir, 1, glm::value_ptr(frame.lightDirection));
            glUniform3fv(u.lightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(u.ambient, 1, glm::value_ptr(frame.ambient));
            glUniform1i(u.texture, 0);
        }
        // The loop above leaves the vertex-lit program in use, and sceneProgram_ must say the
        // same: DrawBatches calls Use only when the wanted program differs from it.
        sceneProgram_ = vertexLitProgram_.get();

        DrawBatches(frame, frame.opaque);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative offsets pull decals slightly towards the viewer in depth, so they win against
        // the surface they lie on instead of flickering with it.
        glPolygonOffset(-1.0f, -4.0f);
        DrawBatches(frame, frame.decals);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Blended batches come after the opaque ones so that they mix with a finished background
        // and are hidden by the depth it wrote.
        DrawBatches(frame, frame.transparent);
        DrawParticles(frame);
    }
    if (counting) glEndQuery(GL_SAMPLES_PASSED);
    // Must be worked out before PresentSceneTarget, which clears scaledScene_. A 1920 by 1080
    // frame at scale 0.5 counts 960 × 540 = 518400 pixels.
    scenePixels_ = static_cast<std::int64_t>(scaledScene_ ? sceneWidth_ : frame.width) *
                   (scaledScene_ ? sceneHeight_ : frame.height);
    PresentSceneTarget(frame);
    if (counting) glBeginQuery(GL_SAMPLES_PASSED, fragmentQueries_[1]);
    DrawUi(frame);
    if (counting) {
        glEndQuery(GL_SAMPLES_PASSED);
        // Waits for this frame's drawing: counting is for measurements, never for play.
        GLuint scene = 0, ui = 0;
        glGetQueryObjectuiv(fragmentQueries_[0], GL_QUERY_RESULT, &scene);
        glGetQueryObjectuiv(fragmentQueries_[1], GL_QUERY_RESULT, &ui);
        lastFragments_ = FragmentCount{scene, ui};
    }

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drewFrame_ = true;
}

void GlRenderBackend::DrawBatches(const RenderFrame& frame, const std::vector<DrawBatch>& batches) {
    const Material* current = nullptr;
    for (const DrawBatch& b : batches) {
        // Get may upload the mesh and leave no vertex array bound, so it has to run before the
        // vertex array is bound below.
        const GlMeshCache::Entry& mesh = meshes_->Get(*b.mesh);
        if (mesh.indexCount == 0) continue;
        // Lighting per pixel only where it differs from lighting the corners: on lit, curved surfaces, and on the
        // back of double-sided ones. Unlit surfaces and flat faces look the same either way, for a cheaper pixel.
        const bool perPixel = !frame.vertexLighting && b.material->shader() == Material::Shader::Lit &&
                              (!mesh.flatFaces || b.material->doubleSided());
        GlShaderProgram* program = perPixel ? meshProgram_.get() : vertexLitProgram_.get();
        if (program != sceneProgram_) {
            sceneProgram_ = program;
            program->Use();
            // Uniform values belong to a program, so after a switch the material must be sent
            // again even if it is the same one.
            current = nullptr;
        }
        if (b.material != current) {
            UseMaterial(*sceneProgram_, *b.material);
            current = b.material;
        }
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call has no parameter for a first instance, so the attribute pointers are moved
        // instead. With firstInstance 10 the base is 800 bytes: the matrix columns start at 800,
        // 816, 832 and 848, the tint at 864. The pointers refer to the array buffer bound just
        // above.
        const std::size_t base = static_cast<std::size_t>(b.firstInstance) * sizeof(DrawInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                                  reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<void*>(base + 16 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
        ++drawCalls_;
    }
}

void GlRenderBackend::UseSceneTarget(const RenderFrame& frame) {
    const float scale = std::clamp(frame.sceneScale, 0.05f, 1.0f);
    // Without a camera there is only a clear and the interface, so no separate target is used.
    scaledScene_ = frame.hasCamera && scale < 1.0f;
    if (!scaledScene_) {
        glViewport(0, 0, frame.width, frame.height);
        return;
    }
    // Rounded to the nearest pixel and kept at 1 or more, so a tiny frame still gets a valid
    // target: 10 pixels at 0.05 give 0.5, rounded to 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)));
    if (!sceneFramebuffer_) {
        glGenFramebuffers(1, &sceneFramebuffer_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    // Storage is allocated again only when the size changes; a steady scale reuses it from frame
    // to frame.
    if (w != sceneWidth_ || h != sceneHeight_) {
        sceneWidth_ = w;
        sceneHeight_ = h;
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Without a target of its own the scene is drawn at full size.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer_));
        scaledScene_ = false;
        glViewport(0, 0, frame.width, frame.height);
        return;
    }
    glViewport(0, 0, w, h);
}

void GlRenderBackend::PresentSceneTarget(const RenderFrame& frame) {
    if (!scaledScene_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer_));
    // A blit is cut by the scissor rectangle too, so the test must be off for the whole target to
    // be covered.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                      frame.smoothSceneStretch ? GL_LINEAR : GL_NEAREST);
    // Puts reading and drawing back on the caller's framebuffer, with a full-size viewport, ready
    // for the interface.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer_));
    glViewport(0, 0, frame.width, frame.height);
    scaledScene_ = false;
}

void GlRenderBackend::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    const int quads = static_cast<int>(frame.particleVertices.size() / 4);
    // Bound before the index upload below, which reaches particleIndices_ only through this vertex
    // array.
    glBindVertexArray(particleVao_);
    Stream(GL_ARRAY_BUFFER, particleBuffer_, particleBytes_, frame.particleVertices.data(),
           frame.particleVertices.size() * sizeof(ParticleVertex));
    if (quads > particleIndexQuads_) {
        // One shared index list 0-1-2, 0-2-3 per quad; it only grows.
        particleIndexQuads_ = std::max(quads, particleIndexQuads_ * 2);
        quadIndexStaging_.resize(static_cast<std::size_t>(particleIndexQuads_) * 6);
        for (int q = 0; q < particleIndexQuads_; ++q) {
            const auto v = static_cast<std::uint32_t>(q * 4);
            std::uint32_t* out = &quadIndexStaging_[static_cast<std::size_t>(q) * 6];
            // Quad 2 starts at vertex 8 and gets 8, 10, 9 and 8, 11, 10. Culling is turned off for
            // particles, so the winding does not decide what is seen.
            out[0] = v;
            out[1] = v + 2;
            out[2] = v + 1;
            out[3] = v;
            out[4] = v + 3;
            out[5] = v + 2;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndexStaging_.size() * sizeof(std::uint32_t)),
                     quadIndexStaging_.data(), GL_STATIC_DRAW);
    }
    particleProgram_->Use();
    const GlShaderProgram::Uniforms& u = particleProgram_->uniforms();
    const Mat4 viewProj = frame.projection * frame.view;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(u.texture, 0);
    glDisable(GL_CULL_FACE);
    for (const ParticleBatch& b : frame.particles) {
        const Material& m = *b.material;
        glUniform4fv(u.color, 1, glm::value_ptr(m.inputs().color));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->Get(m.inputs().mainTexture));
        // An opaque material is drawn as alpha blended here, so particles never write depth.
        ApplyBlend(static_cast<int>(m.blend() == Material::Blend::Opaque ? Material::Blend::AlphaBlend : m.blend()));
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
}

void GlRenderBackend::DrawUi(const RenderFrame& frame) {
    const UiDrawList* ui = frame.ui;
    if (!ui || ui->commands.empty() || ui->vertices.empty()) return;
    // An index past the vertices would make the GPU read outside the buffer; such a list is not drawn.
    const auto vertexCount = static_cast<std::uint32_t>(ui->vertices.size());
    // Checks each index before touching GL state, so a refused list leaves nothing half set. The
    // error is logged once, not every frame.
    for (std::uint32_t i : ui->indices)
        if (i >= vertexCount) {
            if (!warnedBadUi_) LogError("Interface draw list refers to missing vertices; not drawn");
            warnedBadUi_ = true;
            return;
        }
    const float sw = ui->screenSize.x > 0.0f ? ui->screenSize.x : static_cast<float>(frame.width);
    const float sh = ui->screenSize.y > 0.0f ? ui->screenSize.y : static_cast<float>(frame.height);
    // Scales clip rectangles from interface units to pixels: a 1280-wide screen on a 1920-wide
    // frame gives 1.5. Vertices stay in interface units, and the shader receives the screen size.
    const float toPixelsX = static_cast<float>(frame.width) / sw;
    const float toPixelsY = static_cast<float>(frame.height) / sh;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    ApplyBlend(static_cast<int>(Material::Blend::AlphaBlend));
    glBindVertexArray(uiVao_);
    Stream(GL_ARRAY_BUFFER, uiVertices_, uiVertexBytes_, ui->vertices.data(), ui->vertices.size() * sizeof(UiVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, uiIndices_, uiIndexBytes_, ui->indices.data(),
           ui->indices.size() * sizeof(std::uint32_t));
    uiProgram_->Use();
    glUniform2f(uiProgram_->uniforms().screen, sw, sh);
    glUniform1i(uiProgram_->uniforms().texture, 0);
    glActiveTexture(GL_TEXTURE0);

    const int indexCount = static_cast<int>(ui->indices.size());
    for (const UiDrawCommand& c : ui->commands) {
        // A command that reaches outside the index list is skipped rather than read past the buffer.
        if (c.indexCount <= 0 || c.firstIndex < 0 || c.firstIndex > indexCount - c.indexCount) continue;
        // Clipping needs both sides above zero; a rectangle with either at zero is drawn
        // unclipped.
        if (c.clip.width > 0.0f && c.clip.height > 0.0f) {
            // Edges are rounded outwards so that partly covered pixels are kept. At a factor of
            // 1.5, x 10.5 and width 20 run from 15.75 to 45.75, giving pixels 15 to 46, a width of
            // 31. Scissor coordinates also start at the lower left, so y needs no flip.
            const int x0 = static_cast<int>(std::floor(c.clip.x * toPixelsX));
            const int y0 = static_cast<int>(std::floor(c.clip.y * toPixelsY));
            const int x1 = static_cast<int>(std::ceil((c.clip.x + c.clip.width) * toPixelsX));
            const int y1 = static_cast<int>(std::ceil((c.clip.y + c.clip.height) * toPixelsY));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            // Otherwise the previous command's rectangle would still apply.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures_->Get(c.texture));
        glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::Finish() {
    if (initialized_) glFinish();
}

// Keeps the CPU from running too far ahead of the GPU. The fences form a ring: each call waits for
// the one placed FRAMES_AHEAD calls earlier, then puts a new one in its slot. Slots still empty in
// the first round cause no wait. It is meant to be called once per frame.
void GlRenderBackend::KeepFramesAhead() {
    if (!initialized_) return;
    void*& slot = frameFences_[nextFence_];
    nextFence_ = (nextFence_ + 1) % FRAMES_AHEAD;
    if (slot) {
        const auto before = static_cast<GLsync>(slot);
        // Bounded, so a lost device cannot hang the loop: a second is far beyond any frame.
        glClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(before);
    }
    // slot still refers to the element chosen above, although nextFence_ has already moved on.
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Copies the last drawn frame as tightly packed RGBA rows, top row first. Call it after Draw and
// before the buffers are swapped, since a swap leaves the back buffer undefined. Rows are
// exchanged in pairs: with height 5, rows 0 and 4 and rows 1 and 3 change places while row 2
// stays. The outputs may already be written when false is returned, so use them only on true.
bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!initialized_ || !drewFrame_ || width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    rgba.resize(row * static_cast<std::size_t>(height));
    GLint doubleBuffered = GL_FALSE;
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL reads bottom-up; images are stored top-down. Captures are opaque whatever blending left in alpha.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine
