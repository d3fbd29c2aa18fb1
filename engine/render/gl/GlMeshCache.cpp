/*
 * Turns a mesh's separate position, normal, uv and colour arrays into one interleaved vertex
 * buffer plus an index buffer, and keeps them for later frames. Get builds the GL objects the
 * first time an id is seen, then calls Upload only if the stored version differs from the mesh's.
 * Copies stay until Release is called with their id or the cache is destroyed, and both need the
 * GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine {

namespace {
constexpr int FLOATS_PER_VERTEX = 12; // position 3, normal 3, uv 2, colour 4
constexpr GLsizei STRIDE = FLOATS_PER_VERTEX * sizeof(float);
} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vertexBuffer);
        glDeleteBuffers(1, &e.indexBuffer);
    }
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh) {
    // A new entry starts at version 0 while meshes start at 1, so the first Get always uploads.
    // The map never moves its elements, so the returned reference holds until that id is released.
    Entry& e = entries_[mesh.resourceId()];
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(8 * sizeof(float)));
        // Attributes 4 to 8 advance once per instance, not per vertex. Only their enabling is
        // recorded here; their pointers must be set before drawing.
        for (GLuint a = 4; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    if (e.version != mesh.version()) Upload(mesh, e);
    return e;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    e.version = mesh.version();
    const std::size_t n = mesh.vertices().size();
    staging_.resize(n * FLOATS_PER_VERTEX);
    // An array whose length differs from the vertex count counts as absent: normals and uvs become
    // zero, colours white.
    const bool hasNormals = mesh.normals().size() == n;
    const bool hasUvs = mesh.uvs().size() == n;
    const bool hasColors = mesh.colors().size() == n;
    float* out = staging_.data();
    for (std::size_t i = 0; i < n; ++i, out += FLOATS_PER_VERTEX) {
        const Vec3& p = mesh.vertices()[i];
        const Vec3 nrm = hasNormals ? mesh.normals()[i] : Vec3(0.0f);
        const Vec2 uv = hasUvs ? mesh.uvs()[i] : Vec2(0.0f);
        const Vec4 c = hasColors ? mesh.colors()[i] : Vec4(1.0f);
        const float v[FLOATS_PER_VERTEX] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(v, v + FLOATS_PER_VERTEX, out);
    }
    const GLenum usage = mesh.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const std::size_t vbytes = staging_.size() * sizeof(float);
    const std::size_t ibytes = mesh.indices().size() * sizeof(std::uint32_t);
    // The element buffer belongs to the vertex array, so bind that first.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    // A dynamic mesh that still fits reuses its storage: shrinking from 100 vertices to 50 writes
    // 2400 bytes into the 4800 held, and indexCount keeps the draw from reaching stale data. A
    // static mesh gets fresh storage at each upload.
    if (vbytes > e.vertexBytes || !mesh.isDynamic()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), staging_.data(), usage);
        e.vertexBytes = vbytes;
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), staging_.data());
    }
    if (ibytes > e.indexBytes || !mesh.isDynamic()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.indices().data(), usage);
        e.indexBytes = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices().data());
    }
    glBindVertexArray(0);
    e.indexCount = static_cast<int>(mesh.indices().size());
    e.flatFaces = mesh.HasFlatFaces();
}

void GlMeshCache::Release(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    entries_.erase(it);
}

} // namespace engine
