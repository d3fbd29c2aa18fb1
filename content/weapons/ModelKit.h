#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {
class AssetStore;
class GameObject;
class Material;
class Mesh;
} // namespace engine

namespace content {

/// The unit primitive meshes the robot, its weapons and their projectiles are made of, made once per asset
/// store and shared, and a helper that hangs a visible part below an object.
class ModelKit {
  public:
    /// Finds the kit's meshes in assets, making the missing ones.
    explicit ModelKit(engine::AssetStore& assets);

    /// A sphere of diameter 1.
    engine::Mesh& sphere() const { return *sphere_; }
    /// A cube of edge 1.
    engine::Mesh& cube() const { return *cube_; }
    /// A cylinder of diameter 1 and height 1 along Y.
    engine::Mesh& cylinder() const { return *cylinder_; }
    /// A cylinder of diameter 1 and height 1 along Z.
    engine::Mesh& cylinderZ() const { return *cylinderZ_; }
    /// A capsule of diameter 1 and height 2 along Z.
    engine::Mesh& capsuleZ() const { return *capsuleZ_; }
    /// A torus of ring radius 0.5 and tube radius 0.08 around Y.
    engine::Mesh& ring() const { return *ring_; }
    /// A flat square of edge 1 facing +Y.
    engine::Mesh& plane() const { return *plane_; }

    /// A child of parent named name that draws mesh with material, placed by local position, Euler angles in
    /// degrees and scale. Keep such parts as leaves: their scale reaches everything below them.
    static engine::GameObject& Part(engine::GameObject& parent, std::string name, engine::Mesh& mesh,
                                    engine::Material* material, const engine::Vec3& position,
                                    const engine::Vec3& scale = engine::Vec3(1.0f),
                                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
    /// An empty child of parent (a bone or a mount point) placed by local position and Euler angles.
    static engine::GameObject& Node(engine::GameObject& parent, std::string name,
                                    const engine::Vec3& position = engine::Vec3(0.0f),
                                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));

  private:
    engine::Mesh* sphere_;
    engine::Mesh* cube_;
    engine::Mesh* cylinder_;
    engine::Mesh* cylinderZ_;
    engine::Mesh* capsuleZ_;
    engine::Mesh* ring_;
    engine::Mesh* plane_;
};

} // namespace content
