#pragma once

namespace engine {

/// How a navigation mesh is built from the level's geometry and how big its crowd is.
///
/// Distances are in world units (wu). The mesh is shrunk by agentRadius from every wall, so agents with this
/// radius never brush obstacles; agents may be smaller but should not be larger.
struct NavBuildSettings {
    /// Radius of the agents the mesh is made for. [> 0] [wu]
    float agentRadius = 0.5f;
    /// Height of those agents; lower overhangs block them. [> 0] [wu]
    float agentHeight = 2.0f;
    /// Highest step an agent can climb. [>= 0] [wu]
    float maxClimb = 0.4f;
    /// Steepest walkable slope. [0, 90) [degrees]
    float maxSlope = 45.0f;
    /// Horizontal size of the voxels the geometry is sampled with; smaller is finer and slower. [> 0] [wu]
    float cellSize = 0.2f;
    /// Vertical size of those voxels. [> 0] [wu]
    float cellHeight = 0.1f;
    /// Islands smaller than this many cells across are dropped. [>= 0] [cells]
    float minRegionSize = 8.0f;
    /// Regions smaller than this many cells across are merged into their neighbours. [>= 0] [cells]
    float mergeRegionSize = 20.0f;
    /// Longest polygon edge along walls (0: no limit). [>= 0] [wu]
    float maxEdgeLength = 12.0f;
    /// How far simplified walls may stray from the voxel outline. [>= 0] [cells]
    float maxSimplificationError = 1.3f;
    /// Spacing of the height samples of the detail mesh (below 0.9: none). [cells]
    float detailSampleDistance = 6.0f;
    /// Largest height error the detail mesh may keep. [>= 0] [cell heights]
    float detailSampleMaxError = 1.0f;
    /// Agents the crowd holds at once; enabling more leaves the extra ones off the mesh. [> 0]
    int maxAgents = 256;
    /// How hard agents look for a way past each other: 0 low, 1 medium, 2 good, 3 high (costlier). [0, 3]
    int avoidanceQuality = 1;
    /// Largest radius of any agent, used to size the crowd's neighbour queries. [> 0] [wu]
    float maxAgentRadius = 1.5f;
};

} // namespace engine
