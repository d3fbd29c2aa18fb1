#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A triangle mesh collider for static level geometry (floors, walls, ramps).
///
/// Meant for objects without a rigid body; on a kinematic body it moves along, and on a dynamic body it collides
/// only with convex shapes, poorly. Triangles whose indices fall outside the vertex list are dropped.
class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    /// A mesh from vertex positions and three indices per triangle (copied).
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

    /// Replaces the mesh; the shape is rebuilt before the next step.
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    /// Vertex positions in local space.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Three vertex indices per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    ColliderShape shape() const override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
