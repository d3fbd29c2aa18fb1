/*
 * Runs the Recast pipeline on a triangle list and packs the result into one Detour tile. The
 * triangles are voxelised, filtered down to surfaces an agent can stand on, shrunk by the agent's
 * radius, split into regions, traced as contours and turned into polygons with a finer height
 * mesh. Each stage reads the output of the one before it, so their order is fixed. The first stage
 * that fails ends the build with a message, and the caller gets tile data only when the message is
 * empty.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {
namespace {

// Recast objects must go back through their own free functions. These deleters let every early
// return in Build release what was made so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Polygons that can be walked carry this flag; the crowd's filter includes it.
constexpr unsigned short WALK_FLAG = 1;

} // namespace

std::string NavMeshBuilder::Build(const Geometry& g, const NavBuildSettings& s, unsigned char*& data, int& dataSize) {
    // Cleared first, so that each early return below leaves the caller with null and 0.
    data = nullptr;
    dataSize = 0;
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    const int ntris = static_cast<int>(g.triangles.size() / 3);
    if (nverts < 3 || ntris < 1) return "there is no geometry";
    // Written as negated comparisons so that NaN is refused too.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f))
        return "the build settings are out of range";

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding to cells never makes the agent
    // smaller or a better climber. With cells 0.25 high, a height of 1.9 gives 7.6, so 8 cells,
    // and a climb of 0.6 gives 2.4, so 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Region sizes are edge lengths in cells, squared into areas: a size of 8 means 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // A sample distance under 0.9 cells becomes 0, which turns height sampling off; otherwise it
    // is converted from cells to world units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(g.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // Headroom above the highest surface so that agents standing on it get their clearance.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is widened to 64 bits before the comparison so that it cannot overflow. At a
    // cell size of 0.25, the limit is a square of 1024 units a side.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL)
        return "the level is too large for the cell size";

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "the voxel grid could not be made";

    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(), ntris,
                            areas.data());
    // Overrides the slope test for triangles that may not be walked on, or that have no entry in
    // walkable. They are still rasterised, so they block.
    for (int i = 0; i < ntris; ++i)
        if (static_cast<std::size_t>(i) >= g.walkable.size() || !g.walkable[static_cast<std::size_t>(i)])
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return "the geometry could not be rasterised";

    // This filter can make a low step walkable again, while the next two only take spans away, so
    // it runs first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return "the compact heightfield could not be made";
    // The later stages read only the compact heightfield, so the larger grid is freed early.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that an agent's
    // centre may stand anywhere on the finished mesh. It has to precede the distance field and
    // regions, which are computed from the remaining area.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return "the walkable area could not be eroded";
    if (!rcBuildDistanceField(&ctx, *chf)) return "the distance field could not be made";
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return "regions could not be made";

    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return "contours could not be made";
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return "polygons could not be made";
    if (pmesh->npolys == 0) return "there is no walkable surface";
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return "the detail mesh could not be made";

    // The rasteriser makes every span at least one cell tall, so a surface's top lands one cell above it (exactly one
    // for a surface on the grid, such as a floor whose thickness is a whole number of cells). Lowered by that cell,
    // the mesh lies on the surfaces it was built from, and agents stand on the ground instead of hovering over it.
    pmesh->bmin[1] -= cfg.ch;
    pmesh->bmax[1] -= cfg.ch;
    // Detail vertices are stored in world units and need moving one by one; polygon vertices are
    // cell counts from bmin, so shifting the bounds moved them already.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;

    // Detour's filter rejects a polygon whose flags share no bit with it, so one left at 0 is
    // never found or crossed.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? WALK_FLAG : 0;

    // The arrays are only borrowed here: dtCreateNavMeshData copies them into one new block, so
    // the Recast meshes can be freed on return.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        data = nullptr;
        dataSize = 0;
        return "the navigation data could not be made";
    }
    return {};
}

} // namespace engine
