#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {

constexpr int SOFT_DOT_SIZE = 32;

// The six planes of the view volume (a·x + b·y + c·z + d >= 0 inside), from an OpenGL view-projection matrix.
void FrustumPlanes(const Mat4& m, Vec4* planes) {
    // Mat4 is indexed column first, so each row has to be collected across the four columns.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. With x = r0·p
    // and w = r3·p, the left side becomes (r3 + r0)·p >= 0 and the right side (r3 - r0)·p >= 0.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (int i = 0; i < 6; ++i) {
        // Unit normals make plane results true distances, which SphereVisible compares with a
        // radius. A zero normal is left alone to avoid dividing by zero.
        const float len = glm::length(Vec3(planes[i]));
        if (len > 0.0f) planes[i] /= len;
    }
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 3, a centre 2 units
// outside is kept and one 4 units outside is dropped. A sphere near a corner may pass although it
// is out of view, which costs a draw but never loses an object.
bool SphereVisible(const Vec4* planes, const Vec3& centre, float radius) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(Vec3(planes[i]), centre) + planes[i].w < -radius) return false;
    return true;
}

// Length of the longest axis column, so a bounding sphere scaled by it still covers the mesh under
// uneven scale: axes scaled 1, 2 and 3 give 3. Squares are compared first, so one root is enough.
float MaxScale(const Mat4& m) {
    const float sx = glm::dot(Vec3(m[0]), Vec3(m[0]));
    const float sy = glm::dot(Vec3(m[1]), Vec3(m[1]));
    const float sz = glm::dot(Vec3(m[2]), Vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// The All() lists are not tied to one engine, so components of another world must be filtered out
// as well as inactive ones.
template <class T>
bool Live(const T* c, const Engine& world) {
    return &c->engine() == &world && c->isActiveAndEnabled();
}

} // namespace

RenderModule::RenderModule(RenderBackend* backend)
    : backend_(backend ? backend : &null_),
      groundQuad_("Decal Quad"),
      softDot_(SOFT_DOT_SIZE, SOFT_DOT_SIZE, Vec4(1.0f), "Soft Dot"),
      defaultParticles_("Default Particles", Material::Shader::Particle, Material::Blend::Additive),
      width_(std::max(1, SystemInfo::Current().screenWidth)),
      height_(std::max(1, SystemInfo::Current().screenHeight)) {
    Primitives::Plane(groundQuad_, Vec2(1.0f), 1);
    // A round spark that fades to the rim, for effects without a material of their own.
    for (int y = 0; y < SOFT_DOT_SIZE; ++y)
        for (int x = 0; x < SOFT_DOT_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / SOFT_DOT_SIZE * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / SOFT_DOT_SIZE * 2.0f - 1.0f;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            softDot_.SetPixel(x, y, Vec4(1.0f, 1.0f, 1.0f, a * a));
        }
    defaultParticles_.SetMainTexture(&softDot_);
    // Sized for a busy arena (every robot is a dozen primitive parts), so that the frame lists reach their peak
    // without growing in play.
    opaqueItems_.reserve(2048);
    blendedItems_.reserve(256);
    decalItems_.reserve(256);
    opaqueOrder_.reserve(512);
    frame_.instances.reserve(2048 + 256 + 256);
    frame_.opaque.reserve(512);
    frame_.decals.reserve(64);
    frame_.transparent.reserve(256);
    frame_.particleVertices.reserve(4096);
    frame_.particles.reserve(128);
}

RenderModule::~RenderModule() = default;

void RenderModule::SetBackend(RenderBackend* backend) { backend_ = backend ? backend : &null_; }

// Sizes below 1 become 1, so cameras and the frame never get an empty viewport.
void RenderModule::SetViewportSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Only one request is held: a second one before the next draw replaces the path.
void RenderModule::RequestScreenshot(const std::filesystem::path& path) {
    screenshotPath_ = path;
    screenshotRequested_ = true;
}

bool RenderModule::CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return backend_->ReadPixels(rgba, width, height);
}

void RenderModule::Render(Engine& world) {
    Gather(world);
    gathered_ = true;
}

// Gathers here only if Render did not run since the last draw. Clearing the flag makes the next
// frame gather afresh.
void RenderModule::EndOfFrame(Engine& world) {
    if (!gathered_) Gather(world);
    gathered_ = false;
    Draw();
}

void RenderModule::DrawNow(Engine& world) {
    Gather(world);
    // The frame gathered here is used up by this draw, so a later EndOfFrame must not take it for
    // its own.
    gathered_ = false;
    Draw();
}

void RenderModule::Draw() {
    frame_.ui = ui_;
    if (!isHeadless()) {
        // Real time between drawn frames: an automatic detail drops when the machine cannot keep up.
        const auto now = std::chrono::steady_clock::now();
        if (lastDraw_ != std::chrono::steady_clock::time_point{})
            detail_.FrameTook(std::chrono::duration<double>(now - lastDraw_).count());
        lastDraw_ = now;
    }
    RenderResource::TakeReleased(released_);
    if (!released_.empty()) backend_->ReleaseResources(released_);
    backend_->Draw(frame_);
    // A picture left to paint is painted ahead of its first showing, one a frame, so no frame paints them all.
    if (!isHeadless()) assets_.PaintOneWaiting();
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        int w = 0, h = 0;
        if (!backend_->ReadPixels(screenshotPixels_, w, h)) LogWarning("Screenshot skipped: nothing is drawn");
        else if (PngWriter::Write(screenshotPath_, w, h, screenshotPixels_)) Log("Screenshot saved: " + screenshotPath_.string());
    }
}

void RenderModule::Gather(Engine& world) {
    frame_.Clear();
    frame_.width = width_;
    frame_.height = height_;
    visible_ = culled_ = 0;
    if (--detailCheck_ <= 0) {
        detail_.Choose(world.settings(), SystemInfo::Current().graphicsDeviceName);
        detailCheck_ = DETAIL_CHECK_FRAMES;
    }
    // Shading pixels is most of a frame on a software renderer, where a smooth stretch would cost about what the
    // smaller scene saves: there each scene pixel is stretched to a block instead.
    frame_.sceneScale = detail_.isLow() ? LOW_SCENE_SCALE : 1.0f;
    frame_.smoothSceneStretch = !detail_.onSoftwareRenderer();
    frame_.vertexLighting = detail_.isLow();

    for (Camera* c : Camera::All())
        if (&c->engine() == &world) c->SetPixelSize(width_, height_);
    if (!willDraw()) return;

    // The light made first wins; without one, lit surfaces show their plain colour.
    const Light* light = nullptr;
    for (const Light* l : Light::All())
        if (Live(l, world) && (!light || l->gameObject().instanceId() < light->gameObject().instanceId())) light = l;
    if (light) {
        const Vec3 d = light->direction();
        frame_.lightDirection = glm::dot(d, d) > 0.0f ? glm::normalize(d) : Vec3(0.0f, -1.0f, 0.0f);
        frame_.lightColor = light->color() * light->intensity();
        frame_.ambient = light->ambient();
    } else {
        frame_.lightColor = Vec3(0.0f);
        frame_.ambient = Vec3(1.0f);
    }

    Camera* camera = Camera::MainOf(world);
    if (!camera) return;

    frame_.hasCamera = true;
    frame_.view = camera->worldToCameraMatrix();
    frame_.projection = camera->projectionMatrix();
    frame_.cameraPosition = camera->transform().position();
    frame_.clearColor = camera->backgroundColor();
    Vec4 planes[6];
    FrustumPlanes(frame_.projection * frame_.view, planes);

    GatherRenderers(world, planes, frame_.cameraPosition);
    GatherDecals(world, planes);
    GatherParticles(world, *camera);
}

void RenderModule::GatherRenderers(Engine& world, const Vec4* planes, const Vec3& eye) {
    opaqueItems_.clear();
    blendedItems_.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (!Live(r, world)) continue;
        const Mesh* mesh = r->mesh();
        const Material* material = r->material();
        if (!mesh || !material || !mesh->isValid() || mesh->indexCount() == 0) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Vec3 centre = Vec3(model * Vec4(mesh->boundsCenter(), 1.0f));
        const float radius = mesh->boundsRadius() * MaxScale(model);
        if (!SphereVisible(planes, centre, radius)) {
            ++culled_;
            continue;
        }
        ++visible_;
        const Vec3 d = centre - eye;
        const float distance = glm::dot(d, d);
        Item item{mesh, material, model, r->tint(), distance, std::sqrt(distance) + radius};
        if (material->blend() == Material::Blend::Opaque) opaqueItems_.push_back(item);
        else blendedItems_.push_back(item);
    }
    // Opaque: group equal material and mesh so each group is one instanced draw, its instances near to far; then the
    // groups near to far by their nearest instance. Fewer hidden pixels are shaded: on a software renderer the
    // shading of pixels is most of a frame.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.reach < b.reach;
    });
    Emit(opaqueItems_, frame_.opaque);
    opaqueOrder_.clear();
    {
        std::size_t item = 0;
        for (const DrawBatch& b : frame_.opaque) {
            opaqueOrder_.emplace_back(opaqueItems_[item].reach, b);
            item += static_cast<std::size_t>(b.instanceCount);
        }
    }
    // Insertion sort: stable, in place and free of allocation; the batches are few.
    for (std::size_t i = 1; i < opaqueOrder_.size(); ++i) {
        const auto entry = opaqueOrder_[i];
        std::size_t j = i;
        for (; j > 0 && entry.first < opaqueOrder_[j - 1].first; --j) opaqueOrder_[j] = opaqueOrder_[j - 1];
        opaqueOrder_[j] = entry;
    }
    for (std::size_t i = 0; i < opaqueOrder_.size(); ++i) frame_.opaque[i] = opaqueOrder_[i].second;
    // Blended: far to near, then by queue; neighbours that share material and mesh still merge.
    std::sort(blendedItems_.begin(), blendedItems_.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        return a.distance > b.distance;
    });
    Emit(blendedItems_, frame_.transparent);
}

void RenderModule::GatherDecals(Engine& world, const Vec4* planes) {
    decalItems_.clear();
    const std::size_t most =
        detail_.isLow() ? static_cast<std::size_t>(LOW_MAX_DECALS) : std::numeric_limits<std::size_t>::max();
    for (const Decal* d : Decal::All()) {
        if (decalItems_.size() >= most) break;
        if (!Live(d, world) || !d->material() || d->fade() <= 0.0f) continue;
        const Mat4 model = d->GroundMatrix();
        const Vec3 centre = Vec3(model[3]);
        if (!SphereVisible(planes, centre, 0.75f * MaxScale(model))) {
            ++culled_;
            continue;
        }
        ++visible_;
        const Vec4 tint = d->color() * Vec4(1.0f, 1.0f, 1.0f, d->fade());
        decalItems_.push_back(Item{&groundQuad_, d->material(), model, tint, 0.0f, 0.0f});
    }
    // Grouped by material, keeping the order within a group (blended quads); an insertion sort does it in place,
    // where std::stable_sort would take a buffer from the heap every frame.
    for (std::size_t i = 1; i < decalItems_.size(); ++i) {
        Item item = decalItems_[i];
        std::size_t j = i;
        for (; j > 0 && item.material < decalItems_[j - 1].material; --j) decalItems_[j] = decalItems_[j - 1];
        decalItems_[j] = item;
    }
    Emit(decalItems_, frame_.decals);
}

void RenderModule::GatherParticles(Engine& world, const Camera& camera) {
    const Vec3 right = camera.right();
    const Vec3 up = camera.up();
    const std::size_t mostQuads =
        detail_.isLow() ? static_cast<std::size_t>(LOW_MAX_PARTICLE_QUADS) : std::numeric_limits<std::size_t>::max();
    const std::uint32_t stride = detail_.isLow() ? static_cast<std::uint32_t>(LOW_PARTICLE_STRIDE) : 1u;
    for (const ParticleEffect* e : ParticleEffect::All()) {
        if (frame_.particleVertices.size() / 4 >= mostQuads) break;
        if (!Live(e, world) || e->particles().empty()) continue;
        const bool local = !e->settings().worldSpace;
        const Mat4 toWorld = local ? e->transform().localToWorldMatrix() : Mat4(1.0f);
        ParticleBatch batch{e->material() ? e->material() : &defaultParticles_,
                            static_cast<int>(frame_.particleVertices.size() / 4), 0};
        for (const ParticleEffect::Particle& p : e->particles()) {
            if (frame_.particleVertices.size() / 4 >= mostQuads) break;
            // Picked by when they were made, so a particle keeps being drawn or not for all its life.
            if (stride > 1 && p.serial % stride != 0) continue;
            const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
            const float half = e->SizeOf(p) * 0.5f;
            if (half <= 0.0f) continue;
            const Vec4 colour = e->ColorOf(p);
            const Vec3 r = right * half, u = up * half;
            frame_.particleVertices.push_back({centre - r - u, Vec2(0, 0), colour});
            frame_.particleVertices.push_back({centre + r - u, Vec2(1, 0), colour});
            frame_.particleVertices.push_back({centre + r + u, Vec2(1, 1), colour});
            frame_.particleVertices.push_back({centre - r + u, Vec2(0, 1), colour});
            ++batch.quadCount;
        }
        if (batch.quadCount > 0) frame_.particles.push_back(batch);
    }
}

// Appends items in their given order and extends the last batch while mesh and material stay the
// same. With 10 instances stored, items A A B give batches (A, first 10, count 2) and (B, first
// 12, count 1), so callers must sort beforehand.
void RenderModule::Emit(std::vector<Item>& items, std::vector<DrawBatch>& batches) {
    for (const Item& item : items) {
        const int index = static_cast<int>(frame_.instances.size());
        frame_.instances.push_back(DrawInstance{item.model, item.tint});
        if (!batches.empty() && batches.back().mesh == item.mesh && batches.back().material == item.material &&
            batches.back().firstInstance + batches.back().instanceCount == index) {
            ++batches.back().instanceCount;
        } else {
            batches.push_back(DrawBatch{item.mesh, item.material, index, 1});
        }
    }
}

} // namespace engine
