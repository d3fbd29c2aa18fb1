#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Appends one quad a-b-c-d (corners in order round the face) as two triangles; Finish sets the winding.
void AddQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices().size());
    m.vertices().insert(m.vertices().end(), {a, b, c, d});
    m.normals().insert(m.normals().end(), {normal, normal, normal, normal});
    m.uvs().insert(m.uvs().end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices().push_back(base + i);
}

// A grid of (columns + 1) × (rows + 1) vertices made by point(u, v) and normal(u, v), with u, v in [0, 1];
// Finish sets the winding.
template <class P, class N>
void AddGrid(Mesh& m, int columns, int rows, P point, N normal, Vec2 uvScale = Vec2(1.0f)) {
    const auto base = static_cast<std::uint32_t>(m.vertices().size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            m.vertices().push_back(point(u, v));
            m.normals().push_back(normal(u, v));
            m.uvs().push_back(Vec2(u * uvScale.x, v * uvScale.y));
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.indices().insert(m.indices().end(), {i0, i1, i3, i0, i3, i2});
        }
}

// A flat disc at height y facing up (+Y) or down.
void AddDisc(Mesh& m, float radius, float y, int segments, bool up) {
    const auto centre = static_cast<std::uint32_t>(m.vertices().size());
    const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.vertices().push_back(Vec3(0.0f, y, 0.0f));
    m.normals().push_back(n);
    m.uvs().push_back(Vec2(0.5f));
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Math::PI;
        m.vertices().push_back(Vec3(std::sin(a) * radius, y, std::cos(a) * radius));
        m.normals().push_back(n);
        m.uvs().push_back(Vec2(0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f));
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
        m.indices().insert(m.indices().end(), {centre, a, b});
    }
}

// Turns every triangle so that its front (cross(b - a, c - a)) agrees with the normals of its corners; the
// builders only have to get the normals right.
void Finish(Mesh& m) {
    auto& idx = m.indices();
    const auto& pos = m.vertices();
    const auto& nrm = m.normals();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3 face = glm::cross(pos[idx[t + 1]] - pos[idx[t]], pos[idx[t + 2]] - pos[idx[t]]);
        if (glm::dot(face, nrm[idx[t]] + nrm[idx[t + 1]] + nrm[idx[t + 2]]) < 0.0f) std::swap(idx[t + 1], idx[t + 2]);
    }
    m.MarkChanged();
}

Vec3 Around(float u, float radius, float y) {
    const float a = u * 2.0f * Math::PI;
    return Vec3(std::sin(a) * radius, y, std::cos(a) * radius);
}

} // namespace

void Primitives::Cube(Mesh& mesh, const Vec3& size) {
    mesh.Clear();
    const Vec3 h = size * 0.5f;
    // Each face: lower-left, lower-right, upper-right, upper-left as seen from outside (the top and bottom
    // with +Z as their "up"), so the texture stands upright on the sides.
    AddQuad(mesh, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 0, -1});
    AddQuad(mesh, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {1, 0, 0});
    AddQuad(mesh, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-1, 0, 0});
    AddQuad(mesh, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 1, 0});
    AddQuad(mesh, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    Finish(mesh);
}

void Primitives::Sphere(Mesh& mesh, float radius, int segments, int rings) {
    mesh.Clear();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto dir = [](float u, float v) {
        const float polar = v * Math::PI; // from the bottom pole (v = 0) to the top
        return Around(u, std::sin(polar), -std::cos(polar));
    };
    AddGrid(mesh, segments, rings, [&](float u, float v) { return dir(u, v) * radius; }, dir);
    Finish(mesh);
}

void Primitives::Capsule(Mesh& mesh, float radius, float height, int segments, int capRings) {
    mesh.Clear();
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int rows = capRings * 2 + 1;
    // Angle from the bottom pole: rows 0..capRings sweep the bottom cap to its equator, the next row is the
    // straight part, the last capRings rows sweep the top cap from its equator to the pole.
    auto polarOf = [&](float v, float& centreY) {
        const float row = v * static_cast<float>(rows);
        const float quarter = Math::PI * 0.5f;
        if (row <= static_cast<float>(capRings)) {
            centreY = -half;
            return row / static_cast<float>(capRings) * quarter;
        }
        centreY = half;
        const float t = std::max(row - static_cast<float>(capRings) - 1.0f, 0.0f) / static_cast<float>(capRings);
        return quarter + t * quarter;
    };
    auto dir = [&](float u, float v) {
        float cy = 0.0f;
        const float polar = polarOf(v, cy);
        return Around(u, std::sin(polar), -std::cos(polar));
    };
    auto point = [&](float u, float v) {
        float cy = 0.0f;
        const float polar = polarOf(v, cy);
        return Around(u, std::sin(polar) * radius, -std::cos(polar) * radius + cy);
    };
    AddGrid(mesh, segments, rows, point, dir);
    Finish(mesh);
}

void Primitives::Cylinder(Mesh& mesh, float radius, float height, int segments) {
    mesh.Clear();
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    AddGrid(
        mesh, segments, 1, [&](float u, float v) { return Around(u, radius, -h + v * height); },
        [&](float u, float) { return Around(u, 1.0f, 0.0f); });
    AddDisc(mesh, radius, h, segments, true);
    AddDisc(mesh, radius, -h, segments, false);
    Finish(mesh);
}

void Primitives::Cone(Mesh& mesh, float radius, float height, int segments) {
    mesh.Clear();
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    const float slope = radius / std::max(height, 1e-6f);
    AddGrid(
        mesh, segments, 1, [&](float u, float v) { return Around(u, radius * (1.0f - v), -h + v * height); },
        [&](float u, float) { return glm::normalize(Around(u, 1.0f, slope)); });
    AddDisc(mesh, radius, -h, segments, false);
    Finish(mesh);
}

void Primitives::Plane(Mesh& mesh, const Vec2& size, int cells, float uvScale) {
    mesh.Clear();
    cells = std::max(cells, 1);
    AddGrid(
        mesh, cells, cells, [&](float u, float v) { return Vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y); },
        [](float, float) { return Vec3(0.0f, 1.0f, 0.0f); }, Vec2(uvScale));
    Finish(mesh);
}

void Primitives::Quad(Mesh& mesh) {
    mesh.Clear();
    AddQuad(mesh, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0, 0, -1});
    // Seen from the front (looking along +Z) the first corner is the lower right; put uv (0, 0) lower left.
    auto& uv = mesh.uvs();
    uv[0] = Vec2(1, 0);
    uv[1] = Vec2(1, 1);
    uv[2] = Vec2(0, 1);
    uv[3] = Vec2(0, 0);
    Finish(mesh);
}

void Primitives::Torus(Mesh& mesh, float radius, float tube, int segments, int sides) {
    mesh.Clear();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    auto normal = [&](float u, float v) {
        const float b = v * 2.0f * Math::PI;
        const Vec3 out = Around(u, 1.0f, 0.0f);
        return out * std::cos(b) + Vec3(0.0f, std::sin(b), 0.0f);
    };
    AddGrid(
        mesh, segments, sides, [&](float u, float v) { return Around(u, radius, 0.0f) + normal(u, v) * tube; },
        normal);
    Finish(mesh);
}

} // namespace engine
