/*
 * Checks the geometry of the shape builders and the validity rules of a mesh. A parameterised test
 * runs the same winding and normal checks over six closed shapes, with a function per shape that
 * gives the point its faces must look away from. Flat shapes have no inside, so their facing is
 * tested separately. The last tests build small meshes by hand to check index ranges, colour
 * counts and recalculated normals.
 */
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct Shape {
    std::string name;
    std::function<void(Mesh&)> build;
    // The point a face must look away from: the centre for convex shapes, the ring for the torus.
    std::function<Vec3(const Vec3&)> inside;
};

Vec3 Origin(const Vec3&) { return Vec3(0.0f); }

// Drops the height and scales the rest to the ring radius, so (0.65, 0, 0) gives (0.5, 0, 0). A
// point on the axis has no direction to normalise and gets the origin instead. The 0.5 must match
// the ring radius passed to Primitives::Torus below.
Vec3 NearestOnRing(const Vec3& p) {
    const Vec3 flat(p.x, 0.0f, p.z);
    return glm::length(flat) > 0.0f ? glm::normalize(flat) * 0.5f : Vec3(0.0f);
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class PrimitiveShapes : public ::testing::TestWithParam<Shape> {};

} // namespace

TEST_P(PrimitiveShapes, EveryTriangleFacesOutwardsAndNormalsAreUnit) {
    Mesh mesh;
    GetParam().build(mesh);
    // These are asserts because the loop below indexes the vertices without bounds checks and
    // would prove nothing on an empty mesh.
    ASSERT_TRUE(mesh.isValid());
    ASSERT_GT(mesh.indexCount(), 0);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uvs().size(), mesh.vertices().size());
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    int inward = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue; // pole slivers
        const Vec3 centroid = (a + b + c) / 3.0f;
        // The cross product follows the winding, so a positive dot product with the way out from
        // the inside point means the face looks outwards. Zero counts as inward too.
        if (glm::dot(face, centroid - GetParam().inside(centroid)) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (const Vec3& n : mesh.normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, PrimitiveShapes,
    ::testing::Values(Shape{"Cube", [](Mesh& m) { Primitives::Cube(m, Vec3(1, 2, 3)); }, Origin},
                      Shape{"Sphere", [](Mesh& m) { Primitives::Sphere(m, 0.5f, 12, 8); }, Origin},
                      Shape{"Capsule", [](Mesh& m) { Primitives::Capsule(m, 0.5f, 2.0f, 12, 4); }, Origin},
                      Shape{"Cylinder", [](Mesh& m) { Primitives::Cylinder(m, 0.5f, 2.0f, 12); }, Origin},
                      Shape{"Cone", [](Mesh& m) { Primitives::Cone(m, 0.5f, 1.0f, 12); }, Origin},
                      Shape{"Torus", [](Mesh& m) { Primitives::Torus(m, 0.5f, 0.15f, 16, 8); }, NearestOnRing}),
    [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(Primitives, PlaneFacesUpAndQuadFacesACameraLookingAlongZ) {
    Mesh plane, quad;
    Primitives::Plane(plane, Vec2(4.0f), 3);
    Primitives::Quad(quad);
    auto faceOf = [](const Mesh& m) {
        const auto& v = m.vertices();
        const auto& i = m.indices();
        return glm::normalize(glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]));
    };
    EXPECT_NEAR(faceOf(plane).y, 1.0f, 1e-5f);
    // Three divisions a side give 4 by 4 vertices. The corners of the 4 by 4 plane lie at (2, 2)
    // from its centre, hence the radius of sqrt(8) below.
    EXPECT_EQ(plane.vertexCount(), 16);
    EXPECT_NEAR(faceOf(quad).z, -1.0f, 1e-5f);
    EXPECT_NEAR(plane.boundsRadius(), std::sqrt(8.0f), 1e-4f);
}

TEST(Mesh, IndicesPastTheVerticesMakeTheMeshInvalid) {
    Mesh m;
    m.SetVertices({Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)});
    m.SetTriangles(std::vector<std::uint32_t>{0, 1, 2});
    EXPECT_TRUE(m.isValid());
    // Index 3 is one past the last of the three vertices.
    m.SetTriangles(std::vector<std::uint32_t>{0, 1, 3});
    EXPECT_FALSE(m.isValid());
    m.SetTriangles(std::vector<int>{0, -1, 2});
    EXPECT_FALSE(m.isValid());
    m.SetTriangles(std::vector<int>{0, 1, 2});
    m.SetColors({Vec4(1)});
    EXPECT_FALSE(m.isValid()) << "one colour for three vertices";
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh m;
    m.SetVertices({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)});
    // The edges run along z and then x, and z cross x is +y; the order 0, 1, 2 would give -y.
    m.SetTriangles(std::vector<std::uint32_t>{0, 2, 1});
    m.RecalculateNormals();
    for (const Vec3& n : m.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}
