#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Mesh;
class Material;
struct UiDrawList;

/// Placement and colour of one drawn copy of a mesh.
struct DrawInstance {
    Mat4 model;
    Vec4 tint;
};

/// Consecutive instances drawn with one mesh and one material (one instanced draw).
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int firstInstance = 0;
    int instanceCount = 0;
};

/// A corner of a camera-facing particle quad, in world space.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

/// Quads of one effect (four vertices each, in order lower-left, lower-right, upper-right, upper-left).
struct ParticleBatch {
    const Material* material = nullptr;
    int firstQuad = 0;
    int quadCount = 0;
};

/// Everything a backend needs to draw one frame. The render module rebuilds it each frame in storage that
/// keeps its capacity; pointers inside stay valid until the next frame is gathered.
struct RenderFrame {
    int width = 1;  ///< Viewport in pixels.
    int height = 1;
    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f}; ///< World direction the light travels in (unit length).
    Vec3 lightColor{0.0f};                  ///< Colour × intensity; zero without a light.
    Vec3 ambient{1.0f};
    /// Fraction of the viewport's width and height the 3D scene is drawn at before it is stretched over the
    /// viewport; the interface is always drawn at full size. (0, 1]
    float sceneScale = 1.0f;
    /// Stretch a smaller scene with bilinear filtering (false: each scene pixel becomes a block, which a software
    /// renderer stretches for much less).
    bool smoothSceneStretch = true;
    /// Light lit surfaces per vertex instead of per pixel (cheaper, flatter).
    bool vertexLighting = false;

    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> opaque;      ///< Near to far, each batch one material and mesh.
    std::vector<DrawBatch> decals;      ///< Ground decals, in the order they became visible.
    std::vector<DrawBatch> transparent; ///< Back to front.
    std::vector<ParticleVertex> particleVertices;
    std::vector<ParticleBatch> particles;
    const UiDrawList* ui = nullptr;     ///< Drawn last, over everything; may be null.

    /// Empties the lists (capacity kept).
    void Clear() {
        instances.clear();
        opaque.clear();
        decals.clear();
        transparent.clear();
        particleVertices.clear();
        particles.clear();
        ui = nullptr;
        hasCamera = false;
    }
};

} // namespace engine
