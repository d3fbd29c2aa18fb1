#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/RenderResource.h"

namespace engine {

/// Triangle geometry in the object's local space: positions with optional normals, texture coordinates and
/// colours (one per position when present), and a triangle list.
///
/// Front faces wind so that cross(b - a, c - a) points out of the surface. A dynamic mesh (a trail rebuilt
/// every frame) is refilled with Clear() and the setters, which keep the storage, so rebuilding it at a steady
/// size does not allocate.
class Mesh : public RenderResource {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Empties every array (capacity kept).
    void Clear();
    /// Positions, local space.
    void SetVertices(const std::vector<Vec3>& v);
    /// Normals, one per vertex (or empty: flat light from the camera side).
    void SetNormals(const std::vector<Vec3>& n);
    /// Texture coordinates, one per vertex (or empty: 0, 0).
    void SetUVs(const std::vector<Vec2>& uv);
    /// Vertex colours with straight alpha, one per vertex (or empty: white).
    void SetColors(const std::vector<Vec4>& c);
    /// Triangle list; indices at or beyond the vertex count make the mesh draw nothing (see isValid).
    void SetTriangles(const std::vector<std::uint32_t>& indices);
    void SetTriangles(const std::vector<int>& indices);

    /// Direct access for builders; call MarkChanged() after writing.
    std::vector<Vec3>& vertices() { return positions_; }
    std::vector<Vec3>& normals() { return normals_; }
    std::vector<Vec2>& uvs() { return uvs_; }
    std::vector<Vec4>& colors() { return colors_; }
    std::vector<std::uint32_t>& indices() { return indices_; }
    const std::vector<Vec3>& vertices() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    /// Records that the arrays were written directly; recomputes the bounds.
    void MarkChanged();

    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// True when the three normals of every triangle are the same (or there are no normals): a directional light
    /// then lights each triangle evenly, so lighting its corners gives every pixel the light it would get on its
    /// own. Cubes, boxes and planes are; spheres and rounded shapes are not. Walks every triangle.
    bool HasFlatFaces() const;
    /// Number of vertices and of indices.
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int indexCount() const { return static_cast<int>(indices_.size()); }
    /// True when every index names a vertex and every optional array matches the vertex count.
    bool isValid() const { return valid_; }
    /// Centre and radius of a sphere around every vertex (local space).
    const Vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    /// Rebuilt every frame: the backend streams it instead of keeping a static copy.
    bool isDynamic() const { return dynamic_; }
    void SetDynamic(bool dynamic) { dynamic_ = dynamic; }

private:
    void Changed();

    std::string name_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vec4> colors_;
    std::vector<std::uint32_t> indices_;
    Vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
    bool valid_ = true;
    bool dynamic_ = false;
};

} // namespace engine
