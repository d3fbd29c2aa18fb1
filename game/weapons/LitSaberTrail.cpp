/*
 * Turns the recent path of an object into a fading ribbon mesh. Iterate samples the world position
 * and stores it through PushNewest in a ring, which Grow enlarges when it is full. UpdateTrail
 * drops the expired sections from the old end and writes vertices, colours and triangles for the
 * rest. Call Iterate before UpdateTrail with the same clock, because a section's age is the
 * difference between the two times.
 */
#include "game/weapons/LitSaberTrail.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Room in the ribbon's arrays for a history of this many sections.
void ReserveRibbon(engine::Mesh& mesh, int sectionCount) {
    // A section has two vertices and each pair of neighbours shares a quad of six indices: 128
    // sections need 256 vertices and 127 * 6 = 762 indices.
    const auto vertexCount = static_cast<std::size_t>(sectionCount) * 2;
    mesh.vertices().reserve(vertexCount);
    mesh.colors().reserve(vertexCount);
    mesh.uvs().reserve(vertexCount);
    mesh.indices().reserve(static_cast<std::size_t>(sectionCount > 1 ? sectionCount - 1 : 0) * 6);
}

} // namespace

void LitSaberTrail::OnCreate() {
    sections.assign(INITIAL_SECTIONS, TronTrailSection());
    head = 0;
    count = 0;
    ribbon = std::make_unique<engine::Mesh>(gameObject().name() + " Ribbon");
    ribbon->SetDynamic(true);
    ReserveRibbon(*ribbon, INITIAL_SECTIONS);
    mesh = ribbon.get();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (meshRenderer) {
        meshRenderer->SetMesh(mesh);
        trailMaterial = meshRenderer->InstanceMaterial();
    }
}

void LitSaberTrail::OnDestroy() {
    // When only the trail goes, the renderer must not keep drawing the mesh that goes with it.
    if (engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>(); r && r->mesh() == mesh) r->SetMesh(nullptr);
}

const TronTrailSection& LitSaberTrail::section(int i) const {
    if (i < 0 || i >= count) throw std::out_of_range("i");
    // Wraps past the end of the ring: with head 126 and 128 slots, section 3 is in slot 129 % 128
    // = 1.
    return sections[static_cast<std::size_t>((head + i) % static_cast<int>(sections.size()))];
}

void LitSaberTrail::Iterate(float itterateTime) {
    position = transform().position();
    now = itterateTime;
    if (count > 0) {
        const engine::Vec3 d = section(0).point - position;
        // Squared lengths are compared, which needs no root. The distance runs from the newest
        // stored section, not from the last sample, so slow movement adds up: with minDistance
        // 0.1, two steps of 0.06 in one direction store a section on the second.
        if (glm::dot(d, d) <= minDistance * minDistance) return;
    }
    TronTrailSection s(position, now);
    s.upDir = alwaysUp ? engine::Vec3(0.0f, 1.0f, 0.0f) : transform().up();
    PushNewest(s);
}

void LitSaberTrail::PushNewest(const TronTrailSection& s) {
    if (count == static_cast<int>(sections.size())) Grow();
    const int capacity = static_cast<int>(sections.size());
    // Steps head back one slot; adding capacity keeps the value from going negative, so head 0 of
    // 128 becomes 127.
    head = (head + capacity - 1) % capacity;
    sections[static_cast<std::size_t>(head)] = s;
    ++count;
}

void LitSaberTrail::Grow() {
    // Only when the history outgrows every earlier peak (a much higher frame rate than planned for).
    std::vector<TronTrailSection> larger(std::max<std::size_t>(sections.size() * 2, INITIAL_SECTIONS));
    // section(i) still reads the old ring here. Copying newest first unrolls it, which is why head
    // can restart at 0 after the swap.
    for (int i = 0; i < count; ++i) larger[static_cast<std::size_t>(i)] = section(i);
    sections.swap(larger);
    head = 0;
    ReserveRibbon(*ribbon, static_cast<int>(sections.size()));
}

void LitSaberTrail::UpdateTrail(float currentTime, float deltaTime) {
    // Cleared before the count check, so a history of fewer than two sections leaves the ribbon
    // empty. Sections are ordered by age, so trimming can stop at the first one still alive.
    mesh->Clear();
    while (count > 0 && currentTime > section(count - 1).time + time) --count;

    if (count >= 2) {
        const int n = count;
        localSpaceTransform = transform().worldToLocalMatrix();
        std::vector<engine::Vec3>& vertices = mesh->vertices();
        std::vector<engine::Vec4>& colors = mesh->colors();
        std::vector<engine::Vec2>& uv = mesh->uvs();
        std::vector<std::uint32_t>& triangles = mesh->indices();
        // Within the reserved room these keep their storage.
        vertices.resize(static_cast<std::size_t>(n) * 2);
        colors.resize(static_cast<std::size_t>(n) * 2);
        uv.resize(static_cast<std::size_t>(n) * 2);
        triangles.resize(static_cast<std::size_t>(n - 1) * 6);

        for (int i = 0; i < n; ++i) {
            const TronTrailSection& s = section(i);
            float u = 0.0f;
            // u is the section's age as a share of time: 0.5 seconds old with time 2 gives 0.25.
            // The newest edge is pinned to 0 even when the object has rested for a while, and a
            // time of zero skips the division.
            if (i > 0) u = time > 0.0f ? std::clamp((currentTime - s.time) / time, 0.0f, 1.0f) : 1.0f;
            const auto v = static_cast<std::size_t>(i) * 2;
            vertices[v] = engine::Vec3(localSpaceTransform * engine::Vec4(s.point, 1.0f));
            vertices[v + 1] = engine::Vec3(localSpaceTransform * engine::Vec4(s.point + s.upDir * height, 1.0f));
            uv[v] = engine::Vec2(u, 0.0f);
            uv[v + 1] = engine::Vec2(u, 1.0f);
            const engine::Vec4 c = startColor + (endColor - startColor) * u;
            colors[v] = c;
            colors[v + 1] = c;
        }
        for (int j = 0; j < n - 1; ++j) {
            const auto t = static_cast<std::size_t>(j) * 6;
            const auto a = static_cast<std::uint32_t>(j * 2);
            // Both triangles of the quad wind the same way. For j = 1 they are 2, 3, 4 and 4, 3,
            // 5.
            triangles[t] = a;
            triangles[t + 1] = a + 1;
            triangles[t + 2] = a + 2;
            triangles[t + 3] = a + 2;
            triangles[t + 4] = a + 1;
            triangles[t + 5] = a + 3;
        }
        mesh->MarkChanged();
    }

    // Runs after the build, so a changed time first counts in the next one. The max and min stop
    // it from overshooting: from 2 towards 1 at speed 1, a step of 0.25 seconds gives 1.75.
    if (time > desiredTime)
        time = std::max(desiredTime, time - timeTransitionSpeed * deltaTime);
    else if (time < desiredTime)
        time = std::min(desiredTime, time + timeTransitionSpeed * deltaTime);
}
