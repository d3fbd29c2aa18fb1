#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/MathUtil.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

class NavMeshAgent;
class NavMeshSource;

/// The world's navigation: the mesh built from the enabled NavMeshSources and the crowd of NavMeshAgents.
///
/// The mesh is built when Build is called, or, with autoBuild, the first time navigation is needed after the
/// sources changed (normally in the first frame of a level). Every frame, after the timed routines, the crowd
/// moves the agents by the frame time; nothing moves while the time scale is 0. The crowd is sized once
/// (settings.maxAgents), so a running level does not allocate.
class NavWorld : public EngineModule {
  public:
    explicit NavWorld(NavBuildSettings settings = {});
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// Settings of the next build.
    const NavBuildSettings& settings() const;
    void SetSettings(const NavBuildSettings& settings);
    /// Rebuild automatically when sources were enabled or disabled (on by default).
    bool autoBuild = true;

    /// Builds the mesh now from every enabled source and puts every enabled agent back into a fresh crowd.
    /// Returns false, logging why, when no mesh could be made (agents then stay off the mesh).
    bool Build();
    bool Build(const NavBuildSettings& settings);
    /// A mesh exists.
    bool isBuilt() const;
    /// Polygons of the mesh.
    int polygonCount() const;
    /// The nearest mesh point within maxDistance (horizontally and vertically) of point.
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& hit);
    /// Agents in the crowd.
    int activeAgentCount() const;

    void AfterRoutines(Engine& world, float dt) override;

    /// The crowd's update of the agents by dt and nothing else: no objects followed or moved. What the crowd costs
    /// with the agents as they are; for measuring, not for play.
    void UpdateCrowdAlone(float dt);
    /// DetourCrowd's own update, by dt, of a copy of the crowd made at the first call after a build (the same
    /// agents, settings, positions, velocities and paths): the library's cost for the same agents, to compare the
    /// crowd's with; for measuring, not for play. It leaves the crowd itself alone.
    void UpdateDetourCrowdAlone(float dt);

  private:
    friend class NavMeshAgent;
    friend class NavMeshSource;
    struct Impl;

    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent);
    void ClearDestination(NavMeshAgent& agent);
    void Refresh(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent, bool desired) const;
    void EnsureBuilt();

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
