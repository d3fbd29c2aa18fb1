#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

namespace engine {
namespace {

// Longest path a corridor holds, and the search budget of the path queue (nodes, and iterations a frame).
constexpr int MAX_PATH = 256;
constexpr int PATH_QUEUE_NODES = 4096;
constexpr int PATH_QUEUE_ITERATIONS = 10;
// Nodes of the crowd's own query, which only searches near the agents.
constexpr int LOCAL_QUERY_NODES = 512;
// A new target is first searched for this many iterations and polygons at once; longer paths go to the queue.
constexpr int QUICK_SEARCH_ITERATIONS = 20;
constexpr int QUICK_SEARCH_POLYS = 32;
// Corridor polygons checked ahead each plan; a path ending short of its target is searched again after this long.
constexpr int CHECK_LOOKAHEAD = 10;
constexpr float TARGET_REPLAN_DELAY = 1.0f;
// One agent a frame whose corridor is the longest unoptimised gets its topology optimised, at most this often.
constexpr float TOPOLOGY_OPTIMIZE_TIME = 0.5f;
// Overlapping agents are pushed apart in this many passes, each taking this share of the overlap.
constexpr int SEPARATION_PASSES = 4;
constexpr float SEPARATION_FACTOR = 0.7f;
// Obstacles given to the avoidance sampling: the nearest neighbours and the nearby wall segments.
constexpr int AVOID_CIRCLES = 6;
constexpr int AVOID_SEGMENTS = 8;
// Planning intervals. An agent on its last NEAR_TARGET to its target plans every frame, unless PRESSED_NEIGHBOURS
// touching neighbours press it into getting on slower than PRESSED_SPEED of its top speed; then, and on the way there,
// it plans every 2nd frame. One at least FAR_TARGET from its target plans every 2nd frame, VERY_FAR_TARGET every
// 4th, both with the cheaper avoidance, as does a pressed one; one held still (stopped, arrived, no target) plans
// every 4th frame.
constexpr float NEAR_TARGET = 3.0f;
constexpr float FAR_TARGET = 8.0f;
constexpr float VERY_FAR_TARGET = 16.0f;
constexpr int PRESSED_NEIGHBOURS = 3;
constexpr float PRESSED_SPEED = 0.3f;
constexpr float TOUCH_MARGIN = 1.05f;
// Neighbour grid: cells at least this wide [wu], and no more cells than this over the mesh.
constexpr float GRID_MIN_CELL = 1.0f;
constexpr int GRID_MAX_CELLS = 16384;

float Dist2D(const float* a, const float* b) { return std::sqrt(dtVdist2DSqr(a, b)); }

// Direction toward the next corner, bent toward the one after so that agents cut corners smoothly.
void SmoothSteer(const dtCrowdAgent& ag, float* dir) {
    if (ag.ncorners == 0) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &ag.cornerVerts[0];
    const float* p1 = &ag.cornerVerts[static_cast<std::size_t>(std::min(1, ag.ncorners - 1)) * 3];
    float d0[3];
    float d1[3];
    dtVsub(d0, p0, ag.npos);
    dtVsub(d1, p1, ag.npos);
    d0[1] = 0;
    d1[1] = 0;
    const float len0 = dtVlen(d0);
    const float len1 = dtVlen(d1);
    if (len1 > 0.001f) dtVscale(d1, d1, 1.0f / len1);
    dtVset(dir, d0[0] - d1[0] * len0 * 0.5f, 0, d0[2] - d1[2] * len0 * 0.5f);
    dtVnormalize(dir);
}

void StraightSteer(const dtCrowdAgent& ag, float* dir) {
    if (ag.ncorners == 0) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &ag.cornerVerts[0], ag.npos);
    dir[1] = 0;
    dtVnormalize(dir);
}

// Distance to the end of the path when the end is among the corners, capped at range.
float DistanceToGoal(const dtCrowdAgent& ag, float range) {
    if (ag.ncorners == 0) return range;
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
    return std::min(Dist2D(ag.npos, &ag.cornerVerts[static_cast<std::size_t>(ag.ncorners - 1) * 3]), range);
}

} // namespace

// The walking agents bucketed by the cell of the mesh's area they stand in, rebuilt each frame.
class NavCrowd::Grid {
  public:
    bool Init(const float* bmin, const float* bmax, int maxAgents) {
        const float w = std::max(bmax[0] - bmin[0], 0.0f);
        const float d = std::max(bmax[2] - bmin[2], 0.0f);
        if (!(w > 0.0f) || !(d > 0.0f)) return false;
        cell_ = std::max(GRID_MIN_CELL, std::sqrt(w * d / static_cast<float>(GRID_MAX_CELLS)));
        // The bound above leaves room for rounding up: at most (w/cell + 1) * (d/cell + 1) cells.
        while ((std::floor(w / cell_) + 1.0f) * (std::floor(d / cell_) + 1.0f) > static_cast<float>(GRID_MAX_CELLS))
            cell_ *= 1.1f;
        invCell_ = 1.0f / cell_;
        minX_ = bmin[0];
        minZ_ = bmin[2];
        nx_ = static_cast<int>(std::floor(w * invCell_)) + 1;
        nz_ = static_cast<int>(std::floor(d * invCell_)) + 1;
        start_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_) + 1, 0);
        items_.assign(static_cast<std::size_t>(maxAgents), Item{});
        cellOf_.assign(static_cast<std::size_t>(maxAgents), -1);
        return true;
    }

    void Build(const dtCrowdAgent* agents, const std::vector<int>& active) {
        std::fill(start_.begin(), start_.end(), 0);
        for (int i : active) {
            const dtCrowdAgent& ag = agents[i];
            if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) {
                cellOf_[static_cast<std::size_t>(i)] = -1;
                continue;
            }
            const int c = CellX(ag.npos[0]) + CellZ(ag.npos[2]) * nx_;
            cellOf_[static_cast<std::size_t>(i)] = c;
            ++start_[static_cast<std::size_t>(c)];
        }
        int sum = 0;
        for (int& s : start_) {
            const int count = s;
            s = sum;
            sum += count;
        }
        for (int i : active) {
            const int c = cellOf_[static_cast<std::size_t>(i)];
            if (c < 0) continue;
            const dtCrowdAgent& ag = agents[i];
            items_[static_cast<std::size_t>(start_[static_cast<std::size_t>(c)]++)] =
                Item{ag.npos[0], ag.npos[1], ag.npos[2], ag.params.height * 0.5f, i};
        }
        // Each start now holds the next cell's start: shift back by one cell.
        for (std::size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
        start_[0] = 0;
    }

    // The agents nearest to agent self within range (centre to centre, in the plane) that overlap it in height,
    // nearest first. Rings of cells are searched outward until none can hold a nearer agent than the ones found.
    int Nearest(const dtCrowdAgent* agents, int self, float range, dtCrowdNeighbour* out) const {
        const dtCrowdAgent& me = agents[self];
        const int cx = CellX(me.npos[0]);
        const int cz = CellZ(me.npos[2]);
        const int rings = static_cast<int>(std::ceil(range * invCell_)) + 1;
        const float range2 = range * range;
        const float halfHeight = me.params.height * 0.5f;
        int n = 0;
        for (int k = 0; k <= rings; ++k) {
            // Every point of ring k is at least k - 1 whole cells away.
            const float nearest = static_cast<float>(k - 1) * cell_;
            if (k > 1 && (nearest > range || (n == MAX_NEIGHBOURS && out[n - 1].dist <= nearest * nearest))) break;
            for (int z = cz - k; z <= cz + k; ++z) {
                if (z < 0 || z >= nz_) continue;
                const bool edge = z == cz - k || z == cz + k;
                const int step = edge || k == 0 ? 1 : 2 * k;
                for (int x = cx - k; x <= cx + k; x += step) {
                    if (x < 0 || x >= nx_) continue;
                    const std::size_t c =
                        static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_);
                    for (int s = start_[c]; s < start_[c + 1]; ++s) {
                        const Item& other = items_[static_cast<std::size_t>(s)];
                        if (other.index == self) continue;
                        if (std::fabs(me.npos[1] - other.y) >= halfHeight + other.halfHeight) continue;
                        const float dx = me.npos[0] - other.x;
                        const float dz = me.npos[2] - other.z;
                        const float d2 = dx * dx + dz * dz;
                        if (d2 > range2) continue;
                        n = Insert(out, n, other.index, d2);
                    }
                }
            }
        }
        return n;
    }

  private:
    // Where an agent stood when the grid was built, kept beside its cell's others for the searches.
    struct Item {
        float x, y, z;
        float halfHeight;
        int index;
    };

    int CellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - minX_) * invCell_)), 0, nx_ - 1); }
    int CellZ(float z) const { return std::clamp(static_cast<int>(std::floor((z - minZ_) * invCell_)), 0, nz_ - 1); }

    static int Insert(dtCrowdNeighbour* out, int n, int index, float d2) {
        if (n == MAX_NEIGHBOURS && d2 >= out[n - 1].dist) return n;
        int at = std::min(n, MAX_NEIGHBOURS - 1);
        while (at > 0 && out[at - 1].dist > d2) {
            out[at] = out[at - 1];
            --at;
        }
        out[at].idx = index;
        out[at].dist = d2;
        return std::min(n + 1, MAX_NEIGHBOURS);
    }

    float cell_ = 1.0f;
    float invCell_ = 1.0f;
    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    int nx_ = 0;
    int nz_ = 0;
    std::vector<int> start_;  // first item of each cell, and one past the last cell's
    std::vector<Item> items_; // the agents, cell by cell
    std::vector<int> cellOf_; // each agent's cell (-1: not in the grid)
};

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() {
    dtFreeObstacleAvoidanceQuery(avoidance_);
    dtFreeNavMeshQuery(query_);
}

bool NavCrowd::Init(int maxAgents, float maxAgentRadius, const dtNavMesh* mesh) {
    if (!mesh || maxAgents <= 0) return false;
    maxAgents_ = maxAgents;
    dtVset(ext_, maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f);

    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    bool any = false;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        if (!t || !t->header) continue;
        if (!any) {
            dtVcopy(bmin, t->header->bmin);
            dtVcopy(bmax, t->header->bmax);
            any = true;
        }
        dtVmin(bmin, t->header->bmin);
        dtVmax(bmax, t->header->bmax);
    }
    grid_ = std::make_unique<Grid>();
    if (!any || !grid_->Init(bmin, bmax, maxAgents)) return false;

    agents_ = std::make_unique<dtCrowdAgent[]>(static_cast<std::size_t>(maxAgents));
    extras_.assign(static_cast<std::size_t>(maxAgents), Extra{});
    active_.reserve(static_cast<std::size_t>(maxAgents));
    pathResult_.assign(MAX_PATH, 0);
    for (int i = 0; i < maxAgents; ++i) {
        agents_[static_cast<std::size_t>(i)].active = false;
        if (!agents_[static_cast<std::size_t>(i)].corridor.init(MAX_PATH)) return false;
    }
    // The queue and the query take a mutable mesh but only read it.
    dtNavMesh* nav = const_cast<dtNavMesh*>(mesh);
    if (!pathQueue_.init(MAX_PATH, PATH_QUEUE_NODES, nav)) return false;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(nav, LOCAL_QUERY_NODES))) return false;
    avoidance_ = dtAllocObstacleAvoidanceQuery();
    if (!avoidance_ || !avoidance_->init(AVOID_CIRCLES, AVOID_SEGMENTS)) return false;
    return true;
}

void NavCrowd::SetAvoidance(const dtObstacleAvoidanceParams& fullParams, const dtObstacleAvoidanceParams& cheapParams) {
    fullAvoidance_ = fullParams;
    cheapAvoidance_ = cheapParams;
}

int NavCrowd::AddAgent(const float* pos, const dtCrowdAgentParams& params) {
    int index = -1;
    for (int i = 0; i < maxAgents_; ++i)
        if (!agents_[static_cast<std::size_t>(i)].active) {
            index = i;
            break;
        }
    if (index < 0) return -1;
    dtCrowdAgent& ag = agents_[static_cast<std::size_t>(index)];
    float nearest[3];
    dtPolyRef ref = 0;
    dtVcopy(nearest, pos);
    query_->findNearestPoly(pos, ext_, &filter_, &ref, nearest);
    ag.corridor.reset(ref, nearest);
    ag.boundary.reset();
    ag.params = params;
    ag.partial = false;
    ag.topologyOptTime = 0;
    ag.targetReplanTime = 0;
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.disp, 0, 0, 0);
    dtVcopy(ag.npos, nearest);
    ag.desiredSpeed = 0;
    ag.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    ag.targetRef = 0;
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.active = true;
    extras_[static_cast<std::size_t>(index)] = Extra{};
    dtVcopy(extras_[static_cast<std::size_t>(index)].planPos, nearest);
    return index;
}

void NavCrowd::RemoveAgent(int index) {
    if (index >= 0 && index < maxAgents_) agents_[static_cast<std::size_t>(index)].active = false;
}

void NavCrowd::SetParams(int index, const dtCrowdAgentParams& params) {
    if (index < 0 || index >= maxAgents_) return;
    agents_[static_cast<std::size_t>(index)].params = params;
    // New settings (set off, stopped, another speed) take effect in the next frame's plan.
    extras_[static_cast<std::size_t>(index)].interval = 1;
}

bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const float* pos) {
    if (index < 0 || index >= maxAgents_ || !ref) return false;
    dtCrowdAgent& ag = agents_[static_cast<std::size_t>(index)];
    ag.targetRef = ref;
    dtVcopy(ag.targetPos, pos);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    extras_[static_cast<std::size_t>(index)].interval = 1;
    return true;
}

void NavCrowd::ResetMoveTarget(int index) {
    if (index < 0 || index >= maxAgents_) return;
    dtCrowdAgent& ag = agents_[static_cast<std::size_t>(index)];
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    extras_[static_cast<std::size_t>(index)].interval = 1;
}

void NavCrowd::Update(float dt) {
    if (!agents_) return;
    ++frame_;
    active_.clear();
    planned_ = 0;
    for (int i = 0; i < maxAgents_; ++i) {
        if (!agents_[static_cast<std::size_t>(i)].active) continue;
        active_.push_back(i);
        Extra& ex = extras_[static_cast<std::size_t>(i)];
        ex.sincePlan += dt;
        // The agent's index staggers the frames it plans in, so that each frame plans a like share of the crowd.
        ex.planning = (frame_ + static_cast<unsigned>(i)) % static_cast<unsigned>(ex.interval) == 0;
        if (ex.planning) ++planned_;
    }
    CheckPaths();
    UpdateRequests();
    OptimizeTopology(dt);
    GatherSurroundings();
    FindCorners();
    Steer();
    PlanVelocities();
    Integrate(dt);
    Separate();
    MoveAlongMesh();
    ChooseIntervals();
}

// A planning agent whose polygon, target or corridor ahead is no longer on the mesh is put back on it and searches
// again, as does one whose path ended short of its target a while ago.
void NavCrowd::CheckPaths() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        const Extra& ex = extras_[static_cast<std::size_t>(i)];
        if (!ex.planning || !Walking(ag) || !HasTarget(ag)) continue;
        ag.targetReplanTime += ex.sincePlan;
        bool replan = false;
        dtPolyRef agentRef = ag.corridor.getFirstPoly();
        float agentPos[3];
        dtVcopy(agentPos, ag.npos);
        if (!query_->isValidPolyRef(agentRef, &filter_)) {
            float nearest[3];
            dtVcopy(nearest, ag.npos);
            agentRef = 0;
            query_->findNearestPoly(ag.npos, ext_, &filter_, &agentRef, nearest);
            dtVcopy(agentPos, nearest);
            if (!agentRef) {
                ag.corridor.reset(0, agentPos);
                ag.boundary.reset();
                ag.state = DT_CROWDAGENT_STATE_INVALID;
                continue;
            }
            ag.boundary.reset();
            dtVcopy(ag.npos, agentPos);
            replan = true;
        }
        if (ag.targetState != DT_CROWDAGENT_TARGET_FAILED) {
            if (!query_->isValidPolyRef(ag.targetRef, &filter_)) {
                float nearest[3];
                dtVcopy(nearest, ag.targetPos);
                ag.targetRef = 0;
                query_->findNearestPoly(ag.targetPos, ext_, &filter_, &ag.targetRef, nearest);
                dtVcopy(ag.targetPos, nearest);
                replan = true;
            }
            if (!ag.targetRef) {
                ag.corridor.reset(agentRef, agentPos);
                ag.targetState = DT_CROWDAGENT_TARGET_NONE;
            }
        }
        if (!ag.corridor.isValid(CHECK_LOOKAHEAD, query_, &filter_)) {
            ag.corridor.trimInvalidPath(agentRef, agentPos, query_, &filter_);
            ag.boundary.reset();
            replan = true;
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetReplanTime > TARGET_REPLAN_DELAY &&
            ag.corridor.getPathCount() < CHECK_LOOKAHEAD && ag.corridor.getLastPoly() != ag.targetRef)
            replan = true;
        if (replan && ag.targetState != DT_CROWDAGENT_TARGET_NONE) {
            ag.targetPathqRef = DT_PATHQ_INVALID;
            ag.targetReplan = true;
            ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
        }
    }
}

// New targets are searched at once for a short way; what is left of a longer path is queued, and the queue's
// results are joined to the corridors. Every agent, planning or not, so that a new target is taken up at once.
void NavCrowd::UpdateRequests() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (ag.state == DT_CROWDAGENT_STATE_INVALID || !HasTarget(ag)) continue;
        if (ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
            const dtPolyRef* path = ag.corridor.getPath();
            const int npath = ag.corridor.getPathCount();
            dtPolyRef reqPath[QUICK_SEARCH_POLYS];
            int reqCount = 0;
            float reqPos[3];
            query_->initSlicedFindPath(path[0], ag.targetRef, ag.npos, ag.targetPos, &filter_);
            query_->updateSlicedFindPath(QUICK_SEARCH_ITERATIONS, nullptr);
            // A replan keeps to the current path where it can.
            const dtStatus status =
                ag.targetReplan && npath > CHECK_LOOKAHEAD
                    ? query_->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqCount, QUICK_SEARCH_POLYS)
                    : query_->finalizeSlicedFindPath(reqPath, &reqCount, QUICK_SEARCH_POLYS);
            if (!dtStatusFailed(status) && reqCount > 0) {
                if (reqPath[reqCount - 1] != ag.targetRef) {
                    // Partial: aim at the point of the last polygon nearest to the target.
                    if (dtStatusFailed(
                            query_->closestPointOnPoly(reqPath[reqCount - 1], ag.targetPos, reqPos, nullptr)))
                        reqCount = 0;
                } else {
                    dtVcopy(reqPos, ag.targetPos);
                }
            } else {
                reqCount = 0;
            }
            if (reqCount == 0) {
                dtVcopy(reqPos, ag.npos);
                reqPath[0] = path[0];
                reqCount = 1;
            }
            ag.corridor.setCorridor(reqPos, reqPath, reqCount);
            ag.boundary.reset();
            ag.partial = false;
            if (reqPath[reqCount - 1] == ag.targetRef) {
                ag.targetState = DT_CROWDAGENT_TARGET_VALID;
                ag.targetReplanTime = 0;
            } else {
                ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
            }
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE) {
            ag.targetPathqRef = pathQueue_.request(ag.corridor.getLastPoly(), ag.targetRef, ag.corridor.getTarget(),
                                                   ag.targetPos, &filter_);
            if (ag.targetPathqRef != DT_PATHQ_INVALID) ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        }
    }

    pathQueue_.update(PATH_QUEUE_ITERATIONS);

    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (ag.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
        const dtStatus status = pathQueue_.getRequestStatus(ag.targetPathqRef);
        if (dtStatusFailed(status)) {
            ag.targetPathqRef = DT_PATHQ_INVALID;
            ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
            ag.targetReplanTime = 0;
            continue;
        }
        if (!dtStatusSucceed(status)) continue;
        const dtPolyRef* path = ag.corridor.getPath();
        const int npath = ag.corridor.getPathCount();
        dtPolyRef* res = pathResult_.data();
        const int maxRes = static_cast<int>(pathResult_.size());
        float targetPos[3];
        dtVcopy(targetPos, ag.targetPos);
        int nres = 0;
        bool valid = !dtStatusFailed(pathQueue_.getPathResult(ag.targetPathqRef, res, &nres, maxRes)) && nres > 0;
        // The search started at the corridor's end as it was when queued; the agent has moved on since.
        if (valid && path[npath - 1] != res[0]) valid = false;
        if (valid) {
            if (npath > 1) {
                if ((npath - 1) + nres > maxRes) nres = maxRes - (npath - 1);
                std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * static_cast<std::size_t>(nres));
                std::memcpy(res, path, sizeof(dtPolyRef) * static_cast<std::size_t>(npath - 1));
                nres += npath - 1;
                // Drop the back-and-forth steps where the old path and the new one meet.
                for (int j = 1; j + 1 < nres; ++j) {
                    if (res[j - 1] != res[j + 1]) continue;
                    std::memmove(res + (j - 1), res + (j + 1),
                                 sizeof(dtPolyRef) * static_cast<std::size_t>(nres - (j + 1)));
                    nres -= 2;
                    j = std::max(0, j - 2);
                }
            }
            if (res[nres - 1] != ag.targetRef) {
                float nearest[3];
                if (dtStatusSucceed(query_->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr)))
                    dtVcopy(targetPos, nearest);
                else
                    valid = false;
            }
        }
        if (valid) {
            ag.corridor.setCorridor(targetPos, res, nres);
            ag.boundary.reset();
            ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        } else {
            ag.targetState = DT_CROWDAGENT_TARGET_FAILED;
        }
        ag.targetReplanTime = 0;
    }
}

void NavCrowd::OptimizeTopology(float dt) {
    dtCrowdAgent* due = nullptr;
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!Walking(ag) || !HasTarget(ag) || !(ag.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
        ag.topologyOptTime += dt;
        if (ag.topologyOptTime >= TOPOLOGY_OPTIMIZE_TIME && (!due || ag.topologyOptTime > due->topologyOptTime))
            due = &ag;
    }
    if (!due) return;
    due->corridor.optimizePathTopology(query_, &filter_);
    due->topologyOptTime = 0;
}

// The walls near each planning agent, renewed once it moved a quarter of its query range, and its neighbours.
void NavCrowd::GatherSurroundings() {
    grid_->Build(agents_.get(), active_);
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!extras_[static_cast<std::size_t>(i)].planning || !Walking(ag)) continue;
        const float renewAt = ag.params.collisionQueryRange * 0.25f;
        if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > renewAt * renewAt ||
            !ag.boundary.isValid(query_, &filter_))
            ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, ag.params.collisionQueryRange, query_, &filter_);
        ag.nneis = grid_->Nearest(agents_.get(), i, ag.params.collisionQueryRange, ag.neis);
    }
}

// The next corners of each planning agent's path, shortened where a later corner is in sight. The meshes have no
// off-mesh links, so there is nothing to hand over to at a corner.
void NavCrowd::FindCorners() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!extras_[static_cast<std::size_t>(i)].planning || !Walking(ag) || !HasTarget(ag)) continue;
        ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                                              query_, &filter_);
        // One held still has no use for a shorter way until it sets off, when it plans at once.
        if ((ag.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag.ncorners > 0 && ag.params.maxSpeed > 0.0f) {
            const float* next = &ag.cornerVerts[static_cast<std::size_t>(std::min(1, ag.ncorners - 1)) * 3];
            ag.corridor.optimizePathVisibility(next, ag.params.pathOptimizationRange, query_, &filter_);
        }
    }
}

// The velocity each planning agent would like: along its path, slowing over its last two radii, and away from
// neighbours that come too close. An agent without a target wants to stand still.
void NavCrowd::Steer() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!extras_[static_cast<std::size_t>(i)].planning || !Walking(ag)) continue;
        float dvel[3] = {0, 0, 0};
        if (HasTarget(ag)) {
            if (ag.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
                SmoothSteer(ag, dvel);
            else
                StraightSteer(ag, dvel);
            const float slowDown = ag.params.radius * 2.0f;
            ag.desiredSpeed = ag.params.maxSpeed;
            dtVscale(dvel, dvel, ag.desiredSpeed * DistanceToGoal(ag, slowDown) / slowDown);
        } else {
            ag.desiredSpeed = 0.0f;
        }
        if (ag.params.updateFlags & DT_CROWD_SEPARATION) {
            const float range = ag.params.collisionQueryRange;
            const float invRange = 1.0f / range;
            float w = 0.0f;
            float disp[3] = {0, 0, 0};
            for (int j = 0; j < ag.nneis; ++j) {
                const dtCrowdAgent& nei = agents_[static_cast<std::size_t>(ag.neis[j].idx)];
                float diff[3];
                dtVsub(diff, ag.npos, nei.npos);
                diff[1] = 0;
                const float d2 = dtVlenSqr(diff);
                if (d2 < 0.00001f || d2 > range * range) continue;
                const float d = std::sqrt(d2);
                const float weight = ag.params.separationWeight * (1.0f - dtSqr(d * invRange));
                dtVmad(disp, disp, diff, weight / d);
                w += 1.0f;
            }
            if (w > 0.0001f) {
                dtVmad(dvel, dvel, disp, 1.0f / w);
                const float speed2 = dtVlenSqr(dvel);
                const float desired2 = dtSqr(ag.desiredSpeed);
                if (speed2 > desired2) dtVscale(dvel, dvel, desired2 / speed2);
            }
        }
        dtVcopy(ag.dvel, dvel);
    }
}

// The velocity each planning agent takes: the desired one, or with avoidance the best sampled velocity that keeps
// clear of its neighbours and of the walls it faces.
void NavCrowd::PlanVelocities() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        const Extra& ex = extras_[static_cast<std::size_t>(i)];
        if (!ex.planning || !Walking(ag)) continue;
        if (!(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
            dtVcopy(ag.nvel, ag.dvel);
            continue;
        }
        avoidance_->reset();
        for (int j = 0; j < ag.nneis; ++j) {
            const dtCrowdAgent& nei = agents_[static_cast<std::size_t>(ag.neis[j].idx)];
            avoidance_->addCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
        }
        for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
            const float* s = ag.boundary.getSegment(j);
            if (dtTriArea2D(ag.npos, s, s + 3) < 0.0f) continue;
            avoidance_->addSegment(s, s + 3);
        }
        avoidance_->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                           ex.cheapAvoidance ? &cheapAvoidance_ : &fullAvoidance_);
    }
}

// Every agent turns its velocity toward the planned one within its acceleration, and moves.
void NavCrowd::Integrate(float dt) {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!Walking(ag)) continue;
        const float maxDelta = ag.params.maxAcceleration * dt;
        float dv[3];
        dtVsub(dv, ag.nvel, ag.vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag.vel, ag.vel, dv);
        if (dtVlen(ag.vel) > 0.0001f)
            dtVmad(ag.npos, ag.npos, ag.vel, dt);
        else
            dtVset(ag.vel, 0, 0, 0);
    }
}

// Every agent overlapping its neighbours moves away from them by part of the overlap, in a few passes. Agents
// that did not plan this frame use the neighbours they found when they last did.
void NavCrowd::Separate() {
    for (int pass = 0; pass < SEPARATION_PASSES; ++pass) {
        for (int i : active_) {
            dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
            dtVset(ag.disp, 0, 0, 0);
            if (!Walking(ag)) continue;
            float w = 0.0f;
            for (int j = 0; j < ag.nneis; ++j) {
                const int k = ag.neis[j].idx;
                const dtCrowdAgent& nei = agents_[static_cast<std::size_t>(k)];
                if (!nei.active) continue;
                float diff[3];
                dtVsub(diff, ag.npos, nei.npos);
                diff[1] = 0;
                const float reach = ag.params.radius + nei.params.radius;
                const float d2 = dtVlenSqr(diff);
                if (d2 > reach * reach) continue;
                const float d = std::sqrt(d2);
                float push;
                if (d < 0.0001f) {
                    // On top of each other: the two take opposite sides of their desired direction.
                    if (i > k)
                        dtVset(diff, -ag.dvel[2], 0, ag.dvel[0]);
                    else
                        dtVset(diff, ag.dvel[2], 0, -ag.dvel[0]);
                    push = 0.01f;
                } else {
                    push = (1.0f / d) * ((reach - d) * 0.5f) * SEPARATION_FACTOR;
                }
                dtVmad(ag.disp, ag.disp, diff, push);
                w += 1.0f;
            }
            if (w > 0.0001f) dtVscale(ag.disp, ag.disp, 1.0f / w);
        }
        for (int i : active_) {
            dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
            if (Walking(ag)) dtVadd(ag.npos, ag.npos, ag.disp);
        }
    }
}

// Every agent slides to its new position along the mesh surface (one standing where it stood stays); one without a
// target keeps no path.
void NavCrowd::MoveAlongMesh() {
    for (int i : active_) {
        dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        if (!Walking(ag)) continue;
        const float* at = ag.corridor.getPos();
        if (ag.npos[0] == at[0] && ag.npos[1] == at[1] && ag.npos[2] == at[2] && HasTarget(ag)) continue;
        ag.corridor.movePosition(ag.npos, query_, &filter_);
        dtVcopy(ag.npos, ag.corridor.getPos());
        if (!HasTarget(ag)) ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    }
}

void NavCrowd::ChooseIntervals() {
    for (int i : active_) {
        const dtCrowdAgent& ag = agents_[static_cast<std::size_t>(i)];
        Extra& ex = extras_[static_cast<std::size_t>(i)];
        if (!ex.planning) continue;
        // How fast it really got on since it last planned, pushed and blocked as it was.
        const float speed = ex.sincePlan > 0.0f ? Dist2D(ag.npos, ex.planPos) / ex.sincePlan : 0.0f;
        dtVcopy(ex.planPos, ag.npos);
        ex.sincePlan = 0.0f;
        ex.cheapAvoidance = false;
        if (!HasTarget(ag) || !(ag.params.maxSpeed > 0.0f)) {
            ex.interval = MAX_PLAN_INTERVAL;
            continue;
        }
        const float toTarget = Dist2D(ag.npos, ag.targetPos);
        if (toTarget >= FAR_TARGET) {
            ex.cheapAvoidance = true;
            ex.interval = toTarget >= VERY_FAR_TARGET ? MAX_PLAN_INTERVAL : 2;
            continue;
        }
        int touching = 0;
        for (int j = 0; j < ag.nneis; ++j) {
            const dtCrowdAgent& nei = agents_[static_cast<std::size_t>(ag.neis[j].idx)];
            const float reach = (ag.params.radius + nei.params.radius) * TOUCH_MARGIN;
            if (ag.neis[j].dist <= reach * reach) ++touching;
        }
        const bool pressed = touching >= PRESSED_NEIGHBOURS && speed < PRESSED_SPEED * ag.params.maxSpeed;
        ex.interval = pressed || toTarget >= NEAR_TARGET ? 2 : 1;
        // One that cannot get on has little to choose between: the cheaper sampling finds its way as well.
        ex.cheapAvoidance = pressed;
    }
}

} // namespace engine
