#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class NavWorld;

/// Static level geometry that the navigation mesh is built from: a box or a triangle mesh in the object's local
/// space, placed in the world by its transform when the mesh is built.
///
/// A walkable source contributes its upward faces that are flat enough as ground; every source blocks agents
/// (walls, crates, pillars). Enabling or disabling a source marks the world's mesh for a rebuild, which happens the
/// next time navigation needs it; moving a source later does not rebuild.
class NavMeshSource : public Component {
  public:
    /// A box of the given size centred on a local point.
    NavMeshSource(const Vec3& center, const Vec3& size, bool walkable = true);
    /// A triangle mesh: local vertices and three indices per triangle, wound so that
    /// Math::Cross(v1 - v0, v2 - v0) points out of the surface (upwards for ground).
    NavMeshSource(std::vector<Vec3> vertices, std::vector<int> indices, bool walkable = true);
    ~NavMeshSource() override;

    /// Whether agents may walk on its upward faces (else it only blocks).
    bool walkable() const { return walkable_; }
    /// Appends this source's triangles in world space: three vertex indices per triangle into vertices.
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;

    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    bool walkable_;
    NavWorld* nav_ = nullptr;
};

} // namespace engine
