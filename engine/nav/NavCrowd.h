#pragma once
#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>

namespace engine {

/// The crowd of agents on one navigation mesh, stepped once a frame: paths to each agent's target, steering along
/// the path, avoidance of the other agents and of the mesh's walls, and separation of agents that overlap.
///
/// Built on Detour's pieces (path corridor, local boundary, obstacle avoidance, path queue) with Detour's agent
/// record, and stepped like DetourCrowd, with two differences that keep a large crowd cheap:
/// - Every agent moves, integrates its velocity and is kept apart from its neighbours every frame, but the
///   planning (corners of the path, neighbours, walls, steering and avoidance) runs every frame only for agents on
///   the last few units to their target and moving freely. Agents further on the way, far from their target, held
///   still or pressed in a mob plan every 2nd or 4th frame, staggered so that each frame plans about as many
///   agents; in between they keep the velocity they planned last. Agents far from their target or pressed also
///   sample fewer avoidance velocities.
/// - Neighbours are the nearest ones in range, found on a grid of the mesh's area that is searched outward ring by
///   ring until no nearer agent can be left.
///
/// Sized once (Init); stepping and requests do not allocate.
class NavCrowd {
  public:
    /// Neighbours kept per agent, nearest first.
    static constexpr int MAX_NEIGHBOURS = DT_CROWDAGENT_MAX_NEIGHBOURS;
    /// The longest planning interval. [frames]
    static constexpr int MAX_PLAN_INTERVAL = 4;

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Sizes the crowd for maxAgents agents no wider than maxAgentRadius on mesh (which must outlive the crowd).
    /// Returns false when the mesh has no area or memory ran out.
    bool Init(int maxAgents, float maxAgentRadius, const dtNavMesh* mesh);
    /// Avoidance settings for agents on their way freely (full) and for those far from their target or pressed in a
    /// mob (cheap, usually fewer samples).
    void SetAvoidance(const dtObstacleAvoidanceParams& fullParams, const dtObstacleAvoidanceParams& cheapParams);

    /// Adds an agent at the mesh point nearest to pos; returns its index, or -1 when the crowd is full.
    int AddAgent(const float* pos, const dtCrowdAgentParams& params);
    /// Frees the agent's slot (its index may be given to a later agent).
    void RemoveAgent(int index);
    /// Replaces the agent's settings.
    void SetParams(int index, const dtCrowdAgentParams& params);
    /// Heads the agent for pos on polygon ref; the path is searched in the next Update. False for a bad index or ref.
    bool RequestMoveTarget(int index, dtPolyRef ref, const float* pos);
    /// Drops the agent's target: it brakes to a halt.
    void ResetMoveTarget(int index);

    /// The agent in slot index. [0, maxAgents)
    const dtCrowdAgent& agent(int index) const { return agents_[static_cast<std::size_t>(index)]; }
    dtCrowdAgent& editableAgent(int index) { return agents_[static_cast<std::size_t>(index)]; }
    /// Every how many frames the agent plans at present. [1, MAX_PLAN_INTERVAL]
    int planInterval(int index) const { return extras_[static_cast<std::size_t>(index)].interval; }
    /// Whether the agent samples its avoidance with the cheap settings at present.
    bool avoidsCheaply(int index) const { return extras_[static_cast<std::size_t>(index)].cheapAvoidance; }
    /// Agents that planned in the last Update.
    int plannedCount() const { return planned_; }
    int maxAgents() const { return maxAgents_; }
    /// The filter the crowd searches with.
    const dtQueryFilter& filter() const { return filter_; }

    /// Steps every agent by dt seconds. [> 0]
    void Update(float dt);

  private:
    // What the crowd keeps per agent besides Detour's record.
    struct Extra {
        int interval = 1;             // plans every this many frames
        float sincePlan = 0.0f;       // game time since it last planned
        bool planning = false;        // plans in the current Update
        bool cheapAvoidance = false;  // samples with the cheap settings
        float planPos[3] = {0, 0, 0}; // where it stood when it last planned
    };
    class Grid;

    void CheckPaths();
    void UpdateRequests();
    void OptimizeTopology(float dt);
    void GatherSurroundings();
    void FindCorners();
    void Steer();
    void PlanVelocities();
    void Integrate(float dt);
    void Separate();
    void MoveAlongMesh();
    void ChooseIntervals();
    bool Walking(const dtCrowdAgent& ag) const { return ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING; }
    bool HasTarget(const dtCrowdAgent& ag) const {
        return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    }

    int maxAgents_ = 0;
    float ext_[3] = {0, 0, 0};
    std::unique_ptr<dtCrowdAgent[]> agents_;
    std::vector<Extra> extras_;
    std::vector<int> active_; // indices of the agents in use, refreshed each Update
    std::unique_ptr<Grid> grid_;
    dtNavMeshQuery* query_ = nullptr;
    dtObstacleAvoidanceQuery* avoidance_ = nullptr;
    dtObstacleAvoidanceParams fullAvoidance_{};
    dtObstacleAvoidanceParams cheapAvoidance_{};
    dtPathQueue pathQueue_;
    std::vector<dtPolyRef> pathResult_;
    dtQueryFilter filter_;
    unsigned frame_ = 0;
    int planned_ = 0;
};

} // namespace engine
