#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

/// One vertex of an interface mesh: position in the graphic's own coordinates (pivot origin, canvas
/// units), texture coordinates and an RGBA colour in [0, 1].
struct UiMeshVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

/// Collects the vertices and triangles a Graphic produces. Clear keeps the storage, so a graphic that is
/// rebuilt every frame with the same number of quads does not allocate.
class VertexHelper {
  public:
    /// Forgets every vertex and triangle (keeps capacity).
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    /// Reserves room for quads quads.
    void ReserveQuads(int quads) {
        vertices_.reserve(static_cast<std::size_t>(quads) * 4);
        indices_.reserve(static_cast<std::size_t>(quads) * 6);
    }
    /// Appends one vertex.
    void AddVert(const UiMeshVertex& v) { vertices_.push_back(v); }
    /// Appends one triangle of vertex indices.
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    /// Appends a quad given in the order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const UiMeshVertex quad[4]) {
        const int base = currentVertCount();
        for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base + 2, base + 3, base);
    }
    /// Appends an axis-aligned quad from min to max with texture rectangle uvMin..uvMax.
    void AddRect(const Vec2& min, const Vec2& max, const Vec4& color, const Vec2& uvMin = Vec2(0.0f),
                 const Vec2& uvMax = Vec2(1.0f)) {
        const UiMeshVertex quad[4] = {{{min.x, min.y}, {uvMin.x, uvMin.y}, color},
                                      {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                                      {{max.x, max.y}, {uvMax.x, uvMax.y}, color},
                                      {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
        AddQuad(quad);
    }
    /// Number of vertices so far.
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    /// Number of triangle indices so far (three per triangle).
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<UiMeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

  private:
    std::vector<UiMeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
