#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

/// GPU copies of meshes, keyed by resource id and refreshed when a mesh's version moves. Each copy has its
/// own vertex array with the per-instance attributes (model matrix, tint) enabled; the backend points them
/// into its instance buffer per draw. Needs a current OpenGL context.
class GlMeshCache {
public:
    /// One uploaded mesh.
    struct Entry {
        std::uint32_t vao = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::uint64_t version = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
        int indexCount = 0;
        /// Every triangle's normals agree (Mesh::HasFlatFaces) as of the last upload.
        bool flatFaces = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The up-to-date GPU copy of mesh.
    const Entry& Get(const Mesh& mesh);
    /// Frees the copy of a resource id (nothing when there is none).
    void Release(std::uint64_t id);
    /// Number of meshes held.
    int size() const { return static_cast<int>(entries_.size()); }

private:
    void Upload(const Mesh& mesh, Entry& e);

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<float> staging_;
};

} // namespace engine
