/*
 * Supplies shared, unit-sized meshes and the helpers that assemble models from them. The
 * constructor looks each mesh up in the asset store by name and generates it only when it is
 * missing, so kits built on one store point at the same meshes. Size a part through its scale
 * rather than by editing its mesh, because an edit shows wherever that mesh is drawn.
 */
#include "content/weapons/ModelKit.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {
namespace {

// The name is the only key: a mesh already stored under it is returned as it stands and make is
// not run, so new dimensions under an old name do not reach a store that holds the old mesh.
engine::Mesh& FindOrMake(engine::AssetStore& assets, const char* name, const std::function<void(engine::Mesh&)>& make) {
    if (engine::Mesh* found = assets.FindMesh(name)) return *found;
    engine::Mesh& mesh = assets.CreateMesh(name);
    make(mesh);
    return mesh;
}

// Turns a Y-axis primitive to lie along Z (a quarter turn about X), normals included.
void LayAlongZ(engine::Mesh& mesh) {
    // +Y goes to +Z: a cylinder's top at (0, 0.5, 0) ends at (0, 0, 0.5).
    const engine::Quat turn = engine::Math::Euler(90.0f, 0.0f, 0.0f);
    for (engine::Vec3& v : mesh.vertices()) v = turn * v;
    for (engine::Vec3& n : mesh.normals()) n = turn * n;
    mesh.MarkChanged();
}

} // namespace

ModelKit::ModelKit(engine::AssetStore& assets)
    : sphere_(&FindOrMake(assets, "Kit Sphere", [](engine::Mesh& m) { engine::Primitives::Sphere(m, 0.5f, 20, 14); })),
      cube_(&FindOrMake(assets, "Kit Cube", [](engine::Mesh& m) { engine::Primitives::Cube(m); })),
      cylinder_(&FindOrMake(assets, "Kit Cylinder",
                            [](engine::Mesh& m) { engine::Primitives::Cylinder(m, 0.5f, 1.0f, 16); })),
      cylinderZ_(&FindOrMake(assets, "Kit Cylinder Z",
                             [](engine::Mesh& m) {
                                 engine::Primitives::Cylinder(m, 0.5f, 1.0f, 16);
                                 LayAlongZ(m);
                             })),
      capsuleZ_(&FindOrMake(assets, "Kit Capsule Z",
                            [](engine::Mesh& m) {
                                // The height is 2, so a part needs a Z scale of half its wanted
                                // length.
                                engine::Primitives::Capsule(m, 0.5f, 2.0f, 12, 4);
                                LayAlongZ(m);
                            })),
      ring_(&FindOrMake(assets, "Kit Ring", [](engine::Mesh& m) { engine::Primitives::Torus(m, 0.5f, 0.08f, 32, 8); })),
      plane_(&FindOrMake(assets, "Kit Plane",
                         [](engine::Mesh& m) { engine::Primitives::Plane(m, engine::Vec2(1.0f)); })) {}

engine::GameObject& ModelKit::Part(engine::GameObject& parent, std::string name, engine::Mesh& mesh,
                                   engine::Material* material, const engine::Vec3& position, const engine::Vec3& scale,
                                   const engine::Vec3& eulerDegrees) {
    // Node sets position and rotation but no scale, so bones and mounts do not stretch what hangs
    // below them.
    engine::GameObject& part = Node(parent, std::move(name), position, eulerDegrees);
    part.transform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(&mesh, material);
    return part;
}

engine::GameObject& ModelKit::Node(engine::GameObject& parent, std::string name, const engine::Vec3& position,
                                   const engine::Vec3& eulerDegrees) {
    engine::GameObject& node = parent.engine().CreateObject(std::move(name), &parent.transform());
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalEulerAngles(eulerDegrees);
    return node;
}

} // namespace content
