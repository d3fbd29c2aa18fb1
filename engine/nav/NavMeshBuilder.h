#pragma once
#include <string>
#include <vector>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

/// Turns world-space triangles into one Detour navigation mesh tile with Recast (a single-tile "solo" mesh).
class NavMeshBuilder {
  public:
    /// Input triangles: vertices as x, y, z triples, three vertex indices per triangle, and per triangle whether
    /// it may be walked on (a triangle that may not still blocks).
    struct Geometry {
        std::vector<float> vertices;
        std::vector<int> triangles;
        std::vector<unsigned char> walkable;
    };

    /// Builds tile data for dtNavMesh::init (allocated with dtAlloc; the caller owns it). Returns an empty string
    /// on success, else what failed.
    static std::string Build(const Geometry& geometry, const NavBuildSettings& settings, unsigned char*& data,
                             int& dataSize);
};

} // namespace engine
