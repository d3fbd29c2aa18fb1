#include "engine/nav/NavMeshSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"

namespace engine {
namespace {

// Appends one box face as two triangles whose normal (u x v) points outwards.
void Face(std::vector<Vec3>& v, std::vector<int>& idx, const Vec3& c, const Vec3& u, const Vec3& w) {
    const int base = static_cast<int>(v.size());
    v.push_back(c - u - w);
    v.push_back(c + u - w);
    v.push_back(c + u + w);
    v.push_back(c - u + w);
    const int tris[6] = {0, 1, 2, 0, 2, 3};
    for (int t : tris) idx.push_back(base + t);
}

} // namespace

NavMeshSource::NavMeshSource(const Vec3& center, const Vec3& size, bool walkable) : walkable_(walkable) {
    const Vec3 h = glm::abs(size) * 0.5f;
    const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // For each face, u x v is the outward normal: Z x X = +Y, Y x Z = +X, X x Y = +Z.
    Face(vertices_, indices_, center + y, z, x);
    Face(vertices_, indices_, center - y, x, z);
    Face(vertices_, indices_, center + x, y, z);
    Face(vertices_, indices_, center - x, z, y);
    Face(vertices_, indices_, center + z, x, y);
    Face(vertices_, indices_, center - z, y, x);
}

NavMeshSource::NavMeshSource(std::vector<Vec3> vertices, std::vector<int> indices, bool walkable)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), walkable_(walkable) {
    // Drop a trailing partial triangle and any triangle that names a missing vertex.
    indices_.resize(indices_.size() / 3 * 3);
    const int n = static_cast<int>(vertices_.size());
    std::vector<int> kept;
    kept.reserve(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    indices_ = std::move(kept);
}

NavMeshSource::~NavMeshSource() {
    if (nav_) nav_->RemoveSource(*this);
}

void NavMeshSource::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Mat4 m = transform().localToWorldMatrix();
    // A mirroring transform turns the faces inside out; swap the winding back.
    const bool mirrored = glm::determinant(Mat4(m)) < 0.0f;
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : vertices_) vertices.push_back(Vec3(m * Vec4(v, 1.0f)));
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        indices.push_back(base + indices_[i]);
        indices.push_back(base + indices_[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + indices_[mirrored ? i + 1 : i + 2]);
    }
}

void NavMeshSource::OnEnable() {
    if (NavWorld* nav = engine().GetModule<NavWorld>()) nav->AddSource(*this);
}

void NavMeshSource::OnDisable() {
    if (nav_) nav_->RemoveSource(*this);
}

} // namespace engine
