/*
 * Fills a mesh's arrays and keeps two facts derived from them: whether the arrays fit together,
 * and a sphere around the vertices. The array setters, Clear() and RecalculateNormals() go through
 * Changed(), which works both out again from scratch. While a mesh is refilled one array at a time
 * the flag may be false for a while, as when new positions meet old normals of another count.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    Changed();
}

void Mesh::SetVertices(const std::vector<Vec3>& v) {
    positions_.assign(v.begin(), v.end());
    Changed();
}

void Mesh::SetNormals(const std::vector<Vec3>& n) {
    normals_.assign(n.begin(), n.end());
    Changed();
}

void Mesh::SetUVs(const std::vector<Vec2>& uv) {
    uvs_.assign(uv.begin(), uv.end());
    Changed();
}

void Mesh::SetColors(const std::vector<Vec4>& c) {
    colors_.assign(c.begin(), c.end());
    Changed();
}

void Mesh::SetTriangles(const std::vector<std::uint32_t>& indices) {
    indices_.assign(indices.begin(), indices.end());
    Changed();
}

void Mesh::SetTriangles(const std::vector<int>& indices) {
    indices_.resize(indices.size());
    bool negative = false;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        negative |= indices[i] < 0;
        indices_[i] = static_cast<std::uint32_t>(indices[i]);
    }
    Changed();
    // Comes after Changed(), which overwrites the flag. The cast wraps negatives, -1 becoming
    // 4294967295, so the sign is noted before it.
    if (negative) valid_ = false;
}

void Mesh::MarkChanged() { Changed(); }

void Mesh::Changed() {
    Touch();
    const std::size_t n = positions_.size();
    valid_ = indices_.size() % 3 == 0 && (normals_.empty() || normals_.size() == n) &&
             (uvs_.empty() || uvs_.size() == n) && (colors_.empty() || colors_.size() == n);
    for (std::uint32_t i : indices_)
        if (i >= n) {
            valid_ = false;
            break;
        }
    if (n == 0) {
        boundsCenter_ = Vec3(0.0f);
        boundsRadius_ = 0.0f;
        return;
    }
    Vec3 lo = positions_[0], hi = positions_[0];
    for (const Vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The middle of the bounding box: the sphere reaches the farthest vertex but need not be the
    // smallest possible.
    boundsCenter_ = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (const Vec3& p : positions_) {
        const Vec3 d = p - boundsCenter_;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius_ = std::sqrt(r2);
}

void Mesh::RecalculateNormals() {
    normals_.assign(positions_.size(), Vec3(0.0f));
    // The sums index positions_ unchecked and rely on the flag from the last Changed(), so direct
    // writes need MarkChanged() first.
    if (valid_) {
        for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
            const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
            // The unnormalised cross product weights each face by its area.
            const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (Vec3& n : normals_) {
        const float len = glm::length(n);
        // A vertex without triangles, or whose faces have no area or cancel out, sums to zero and
        // points up instead.
        n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
    Changed();
}

} // namespace engine

namespace engine {

// Compares exactly, so normals differing only by rounding count as not flat. Indices are checked
// here because valid_ is not consulted.
bool Mesh::HasFlatFaces() const {
    if (normals_.empty()) return true;
    if (normals_.size() != positions_.size()) return false;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a >= normals_.size() || b >= normals_.size() || c >= normals_.size()) return false;
        if (normals_[a] != normals_[b] || normals_[a] != normals_[c]) return false;
    }
    return true;
}

} // namespace engine
