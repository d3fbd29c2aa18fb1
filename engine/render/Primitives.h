#pragma once
#include "engine/render/Mesh.h"

namespace engine {

/// Builders of the primitive shapes models are made of. Each fills mesh (cleared first) with positions,
/// normals and texture coordinates, centred on the origin, Y up; sizes are in units.
class Primitives {
public:
    /// A box of the given edge lengths; every face maps the whole texture.
    static void Cube(Mesh& mesh, const Vec3& size = Vec3(1.0f));
    /// A UV sphere. [segments >= 3, rings >= 2]
    static void Sphere(Mesh& mesh, float radius = 0.5f, int segments = 16, int rings = 10);
    /// A capsule along Y: total height (at least 2 × radius) including both caps.
    static void Capsule(Mesh& mesh, float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
    /// A closed cylinder along Y.
    static void Cylinder(Mesh& mesh, float radius = 0.5f, float height = 2.0f, int segments = 16);
    /// A closed cone along Y, apex at +height/2.
    static void Cone(Mesh& mesh, float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// A flat XZ plane facing +Y, subdivided into cells × cells quads; uv covers it once (scaled by uvScale).
    static void Plane(Mesh& mesh, const Vec2& size = Vec2(10.0f), int cells = 1, float uvScale = 1.0f);
    /// A unit quad in the XY plane facing −Z (towards a camera looking along +Z), corners at ±0.5.
    static void Quad(Mesh& mesh);
    /// A torus around Y: ring radius and tube radius.
    static void Torus(Mesh& mesh, float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);
};

} // namespace engine
