/*
 * Keeps one navigation mesh and the crowd that walks on it, and ties both to the sources and
 * agents registered here. Adding or removing a source only marks the mesh dirty; EnsureBuilt
 * rebuilds it when navigation next needs it, and Build then puts the agents back into a new crowd.
 * Each frame AfterRoutines lets agents join or follow their objects, updates the crowd, then
 * writes positions and headings back and checks for arrival. An agent's crowdIndex_ is its slot in
 * the current crowd, and -1 means it is outside; freeing the mesh resets it for all registered
 * agents.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {
namespace {

constexpr int MAX_SEARCH_NODES = 2048;
constexpr std::size_t MAX_STRAIGHT_PATH = 256;
// An agent halts within max(stoppingDistance, ARRIVE_EPSILON) of its destination and sets off again only when
// the path left grows past stoppingDistance + ARRIVE_HYSTERESIS, so that it does not jitter at the threshold.
constexpr float ARRIVE_EPSILON = 0.05f;
constexpr float ARRIVE_HYSTERESIS = 0.1f;
// A destination that moves less than this is followed by stretching the current path instead of a new search.
constexpr float ADJUST_TARGET_DISTANCE = 1.0f;
// The object moved further than this by something else is re-placed rather than slid along the mesh.
constexpr float TELEPORT_DISTANCE = 1.0f;
// How far above and below a destination the mesh is searched (the robot may be in the air).
constexpr float DESTINATION_SEARCH_HEIGHT = 8.0f;

Vec3 ToVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Keeps NaN and infinite positions out of the mesh queries.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// DetourCrowd's avoidance settings, which the qualities below refine.
dtObstacleAvoidanceParams DefaultAvoidance() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

} // namespace

// Owns the mesh, query and crowds through FreeMesh. The source and agent pointers are not owned:
// components take themselves out through RemoveSource and RemoveAgent.
struct NavWorld::Impl {
    NavBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<NavCrowd> crowd;
    dtCrowd* detourCopy = nullptr; // UpdateDetourCrowdAlone's
    dtObstacleAvoidanceParams avoidance{};
    // The mesh point found for the destination asked for last (for the mesh as it is).
    struct {
        bool valid = false;
        bool found = false;
        Vec3 point{0.0f};
        dtPolyRef ref = 0;
        float nearest[3] = {0, 0, 0};
    } lastDestination;
    // Left at Detour's defaults, which accept any polygon that has at least one flag set.
    dtQueryFilter filter;
    std::vector<NavMeshSource*> sources;
    std::vector<NavMeshAgent*> agents;
    // Set when a source comes or goes; cleared by Build, or by EnsureBuilt when no sources are
    // left.
    bool dirty = false;
    // Shared by all agents, so a full crowd is logged once per build and not for each agent in
    // each frame.
    bool reportedFull = false;
    // Scratch space for RemainingDistance, kept here to avoid allocating on each call. Its
    // contents mean nothing between calls, and two calls must not run at the same time.
    std::array<float, MAX_STRAIGHT_PATH * 3> straight{};
    std::array<unsigned char, MAX_STRAIGHT_PATH> straightFlags{};
    std::array<dtPolyRef, MAX_STRAIGHT_PATH> straightRefs{};

    ~Impl() { FreeMesh(); }

    void FreeMesh() {
        // Indices are dropped before the crowd goes, so no agent keeps a slot number from a crowd
        // that no longer exists.
        for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
        crowd.reset();
        // The remembered point carries a polygon reference that belongs to this mesh.
        lastDestination.valid = false;
        dtFreeCrowd(detourCopy);
        detourCopy = nullptr;
        // The query and both crowds point into the mesh, so the mesh is freed last. Detour's free
        // functions accept null, which lets this run on a half-finished build.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }

    dtCrowdAgentParams Params(const NavMeshAgent& a, bool halted) const {
        dtCrowdAgentParams p{};
        // The crowd is initialised for radii up to maxAgentRadius, so larger agents are capped
        // here.
        p.radius = std::min(a.radius_, settings.maxAgentRadius);
        p.height = a.height_;
        p.maxAcceleration = a.acceleration_;
        p.maxSpeed = halted ? 0.0f : a.speed_;
        // Ranges scale with the radius: at 0.5, neighbours count within 6 units and path shortcuts
        // are sought within 15.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // A halted agent does not steer around others; they steer around it.
        if (a.obstacleAvoidance_ && !halted) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.separationWeight = 2.0f;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = const_cast<NavMeshAgent*>(&a);
        return p;
    }

    // Pushes the agent's settings and its halted state (stopped or arrived) to the crowd.
    void Refresh(NavMeshAgent& a) {
        // Does nothing for an agent outside the crowd; Join calls this again once the agent has a
        // slot.
        if (!crowd || a.crowdIndex_ < 0) return;
        const bool halted = a.isStopped_ || a.arrived_;
        const dtCrowdAgentParams p = Params(a, halted);
        crowd->SetParams(a.crowdIndex_, p);
        // Clearing the velocities stops the agent at once, where a top speed of 0 alone would
        // leave its last velocity in place until the next update.
        if (halted) {
            dtCrowdAgent* ag = &crowd->editableAgent(a.crowdIndex_);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            ag->desiredSpeed = 0.0f;
        }
        a.halted_ = halted;
    }

    // Searches a box around the point. On false, ref is 0 and nearest must not be used.
    bool Nearest(const Vec3& point, const float* halfExtents, dtPolyRef& ref, float* nearest) const {
        ref = 0;
        if (!query || !Finite(point)) return false;
        const float p[3] = {point.x, point.y, point.z};
        // Detour reports success even when the box holds no polygon, and then leaves ref at 0, so
        // both are checked.
        return dtStatusSucceed(query->findNearestPoly(p, halfExtents, &filter, &ref, nearest)) && ref != 0;
    }

    void Place(NavMeshAgent& a, const float* meshPoint) {
        if (!a.updatePosition) {
            // Recording the object's own position keeps Follow from taking movement made in the
            // meantime for an outside push once updatePosition is switched on again.
            a.lastWritten_ = a.transform().position();
            return;
        }
        const Vec3 p = ToVec(meshPoint) + Vec3(0.0f, a.baseOffset_, 0.0f);
        a.transform().SetPosition(p);
        a.lastWritten_ = p;
    }

    // Puts an agent into the crowd at the mesh point nearest to its object.
    bool Join(NavMeshAgent& a) {
        if (!crowd) return false;
        if (a.crowdIndex_ >= 0) return true;
        // The base offset is taken off so that the search starts at the height of the surface and
        // not at the object's origin.
        const Vec3 at = a.transform().position() - Vec3(0.0f, a.baseOffset_, 0.0f);
        // Half extents: an agent of radius 0.5 and height 2 searches 1 unit to each side and 2
        // units up and down.
        const float ext[3] = {std::max(a.radius_ * 2.0f, 1.0f), std::max(a.height_, 2.0f),
                              std::max(a.radius_ * 2.0f, 1.0f)};
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(at, ext, ref, nearest)) {
            // AfterRoutines tries again every frame, so the flag keeps this to one warning until
            // the agent has joined.
            if (!a.reportedOffMesh_)
                LogWarning("Navigation agent " + a.gameObject().name() + " is not on the navigation mesh");
            a.reportedOffMesh_ = true;
            return false;
        }
        // Added as a moving agent; the Refresh below applies isStopped_ once the index is set.
        const dtCrowdAgentParams p = Params(a, false);
        const int idx = crowd->AddAgent(nearest, p);
        if (idx < 0) {
            if (!reportedFull)
                LogWarning("Navigation crowd is full (" + std::to_string(settings.maxAgents) + " agents); " +
                           a.gameObject().name() + " stays off the mesh");
            reportedFull = true;
            return false;
        }
        a.crowdIndex_ = idx;
        a.arrived_ = false;
        a.reportedOffMesh_ = false;
        Place(a, nearest);
        Refresh(a);
        return true;
    }

    // Joins and, when the agent already has a destination, heads for it.
    bool JoinAndResume(NavMeshAgent& a) {
        if (!Join(a)) return false;
        // The result is ignored on purpose of the return value: true means that the agent is in
        // the crowd, even if its destination has no mesh near it.
        if (a.hasDestination_) Request(a);
        return true;
    }

    // Leaves hasDestination_ and destination_ alone, so a later JoinAndResume can pick the journey
    // up again.
    void Leave(NavMeshAgent& a) {
        if (crowd && a.crowdIndex_ >= 0) crowd->RemoveAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
        a.arrived_ = false;
        a.halted_ = false;
    }

    bool Request(NavMeshAgent& a) {
        if (!crowd || a.crowdIndex_ < 0) return false;
        // A crowd chasing one target asks for the same point many times a frame: the last answer is kept.
        if (!lastDestination.valid || lastDestination.point != a.destination_) {
            // A search that found nothing is remembered as well, until another point is asked for
            // or the mesh is freed.
            const float ext[3] = {2.0f, DESTINATION_SEARCH_HEIGHT, 2.0f};
            lastDestination.valid = true;
            lastDestination.point = a.destination_;
            lastDestination.found = Nearest(a.destination_, ext, lastDestination.ref, lastDestination.nearest);
        }
        if (!lastDestination.found) return false;
        const dtPolyRef ref = lastDestination.ref;
        const float* nearest = lastDestination.nearest;
        dtCrowdAgent* ag = &crowd->editableAgent(a.crowdIndex_);
        // The order of these tests matters, because the third one actually moves the end of the
        // path. The last accepts the result only if that end came within 0.01 units of the new
        // point; if a wall held it back, a full search follows. Distance is measured from the
        // latest target: a shift of 0.5 stretches the path, one of 1.5 starts a new search.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            dtVdist2DSqr(nearest, ag->targetPos) < ADJUST_TARGET_DISTANCE * ADJUST_TARGET_DISTANCE &&
            ag->corridor.moveTargetPosition(nearest, query, &filter) &&
            dtVdist2DSqr(ag->corridor.getTarget(), nearest) < 1e-4f) {
            // Target position and polygon are read back from the corridor so that the three agree.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return true;
        }
        return crowd->RequestMoveTarget(a.crowdIndex_, ref, nearest);
    }

    // Something else moved the object (physics, a spawner): follow it.
    void Follow(NavMeshAgent& a) {
        // Needs an agent that is in the crowd; AfterRoutines calls it only for those.
        if (!a.updatePosition) return;
        const Vec3 p = a.transform().position();
        // Only horizontal movement counts, so a change of height alone is overwritten by the next
        // Move.
        const float dx = p.x - a.lastWritten_.x;
        const float dz = p.z - a.lastWritten_.z;
        const float d2 = dx * dx + dz * dz;
        // The limit is a squared distance, so shifts under 0.0001 units pass as rounding.
        if (d2 < 1e-8f || !Finite(p)) return;
        if (d2 > TELEPORT_DISTANCE * TELEPORT_DISTANCE) {
            // Leaving and joining again drops the old path and searches a new one from the new
            // place. If there is no mesh there, the agent stays out and is tried again next frame.
            Leave(a);
            JoinAndResume(a);
            return;
        }
        dtCrowdAgent* ag = &crowd->editableAgent(a.crowdIndex_);
        // Slides the agent along the surface toward the object, stopping at mesh edges. The
        // position read back is therefore on the mesh, and Move writes it to the object later in
        // the same frame.
        const float to[3] = {p.x, ag->npos[1], p.z};
        ag->corridor.movePosition(to, query, &filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
    }

    // Length of the steering corners left; end tells whether they reach the end of the path.
    static float CornerDistance(const dtCrowdAgent& ag, bool& end) {
        // With no corners to steer by, the straight horizontal distance to the target stands in
        // for the path.
        if (ag.ncorners == 0) {
            end = true;
            return std::sqrt(dtVdist2DSqr(ag.npos, ag.corridor.getTarget()));
        }
        // The crowd holds only the next few corners. Without the end flag on the last one, the sum
        // below covers just the first part of the path, and Arrive must not take it for the whole.
        end = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        float d = dtVdist(ag.npos, &ag.cornerVerts[0]);
        for (std::size_t i = 1; i < static_cast<std::size_t>(ag.ncorners); ++i)
            d += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
        return d;
    }

    void Arrive(NavMeshAgent& a, const dtCrowdAgent& ag) {
        // Judged only with a finished path; while a search runs, the agent keeps its present
        // state.
        if (!a.hasDestination_ || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        bool end = false;
        const float d = CornerDistance(ag, end);
        // With a stopping distance of 2 the agent halts at 2 and sets off again beyond 2.1; with 0
        // it halts at 0.05 and sets off beyond 0.15.
        const float stop = std::max(a.stoppingDistance_, ARRIVE_EPSILON);
        bool arrived = a.arrived_;
        if (!arrived && end && d <= stop)
            arrived = true;
        else if (arrived && (!end || d > stop + ARRIVE_HYSTERESIS))
            arrived = false;
        // Parameters go to the crowd only when the state flips, not every frame.
        if (arrived != a.arrived_) {
            a.arrived_ = arrived;
            Refresh(a);
        }
    }

    void Move(NavMeshAgent& a, const dtCrowdAgent& ag, float dt) {
        Place(a, ag.npos);
        if (!a.updateRotation || !(a.angularSpeed_ > 0.0f)) return;
        // The vertical part is left out so that the object stays upright on slopes.
        const Vec3 v(ag.vel[0], 0.0f, ag.vel[2]);
        const float speed = glm::length(v);
        // Below this speed the direction is mostly noise, and dividing by a speed near zero would
        // spoil the heading.
        if (speed < 0.05f) return;
        Transform& t = a.transform();
        // At 120 degrees per second and a frame of 1/60 s, this turns at most 2 degrees.
        t.SetRotation(Math::RotateTowards(t.rotation(), Math::LookRotation(v / speed), a.angularSpeed_ * dt));
    }
};

NavWorld::NavWorld(NavBuildSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    impl_->agents.reserve(static_cast<std::size_t>(std::max(settings.maxAgents, 1)));
    impl_->sources.reserve(64);
}

// Components may outlive the world, so their back pointers are cleared. The agent list is emptied
// before Impl is destroyed, so FreeMesh has no agents left to touch.
NavWorld::~NavWorld() {
    for (NavMeshAgent* a : impl_->agents) {
        a->nav_ = nullptr;
        a->crowdIndex_ = -1;
    }
    for (NavMeshSource* s : impl_->sources) s->nav_ = nullptr;
    impl_->agents.clear();
}

const NavBuildSettings& NavWorld::settings() const { return impl_->settings; }

// Does not mark the mesh for a rebuild; a new cell size or slope shows from the next Build.
void NavWorld::SetSettings(const NavBuildSettings& settings) { impl_->settings = settings; }

bool NavWorld::Build() { return Build(impl_->settings); }

bool NavWorld::Build(const NavBuildSettings& settings) {
    Impl& m = *impl_;
    m.settings = settings;
    // Cleared before the outcome is known, so a failed build is not repeated every frame. Another
    // try takes a change of sources or an explicit call.
    m.dirty = false;
    m.reportedFull = false;
    // The old mesh goes first, so after a failure there is no mesh at all and every agent is
    // outside.
    m.FreeMesh();

    NavMeshBuilder::Geometry g;
    std::vector<Vec3> verts;
    std::vector<int> indices;
    for (NavMeshSource* s : m.sources) {
        const std::size_t before = indices.size();
        s->CollectTriangles(verts, indices);
        // One flag per triangle this source added: a box adds 36 indices, so 12 flags.
        g.walkable.insert(g.walkable.end(), (indices.size() - before) / 3, s->walkable() ? 1 : 0);
    }
    g.vertices.reserve(verts.size() * 3);
    for (const Vec3& v : verts) g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
    g.triangles = std::move(indices);

    unsigned char* data = nullptr;
    int size = 0;
    const std::string failure = NavMeshBuilder::Build(g, settings, data, size);
    if (!failure.empty()) {
        LogError("Navigation mesh could not be built: " + failure);
        return false;
    }
    m.mesh = dtAllocNavMesh();
    // After a successful init the mesh owns the tile data and frees it with itself.
    if (!m.mesh || dtStatusFailed(m.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!m.mesh) dtFree(data);
        m.FreeMesh();
        LogError("Navigation mesh could not be built: the navigation data was refused");
        return false;
    }
    m.query = dtAllocNavMeshQuery();
    m.crowd = std::make_unique<NavCrowd>();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, MAX_SEARCH_NODES)) || !m.crowd ||
        !m.crowd->Init(std::max(settings.maxAgents, 1), settings.maxAgentRadius, m.mesh)) {
        m.FreeMesh();
        LogError("Navigation mesh could not be built: the crowd could not be made");
        return false;
    }
    // Velocity sampling patterns: [divisions, rings, depth] per quality. Agents far from their target, or pressed
    // in a mob, sample with the lowest.
    static constexpr unsigned char PATTERNS[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Starts from the defaults and replaces the sampling pattern. Quality is clamped to the table,
    // so 5 uses the last row.
    auto avoidance = [](int quality) {
        const auto& pattern = PATTERNS[std::clamp(quality, 0, 3)];
        dtObstacleAvoidanceParams p = DefaultAvoidance();
        p.velBias = 0.5f;
        p.adaptiveDivs = pattern[0];
        p.adaptiveRings = pattern[1];
        p.adaptiveDepth = pattern[2];
        return p;
    };
    m.avoidance = avoidance(settings.avoidanceQuality);
    m.crowd->SetAvoidance(m.avoidance, avoidance(0));
    // Paths named polygons of the freed mesh, so agents join from where their objects stand and
    // search again.
    for (std::size_t i = 0; i < m.agents.size(); ++i) m.JoinAndResume(*m.agents[i]);
    return true;
}

bool NavWorld::isBuilt() const { return impl_->mesh != nullptr; }

int NavWorld::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* mesh = impl_->mesh;
    // Tile slots without a header are empty.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavWorld::SamplePosition(const Vec3& point, float maxDistance, Vec3& hit) {
    EnsureBuilt();
    if (!(maxDistance > 0.0f)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->Nearest(point, ext, ref, nearest)) return false;
    // The search covers a box, whose corners lie further away than maxDistance: with 1, up to
    // about 1.73. hit is written only on success.
    if (glm::length(ToVec(nearest) - point) > maxDistance) return false;
    hit = ToVec(nearest);
    return true;
}

int NavWorld::activeAgentCount() const {
    return static_cast<int>(std::count_if(impl_->agents.begin(), impl_->agents.end(),
                                          [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavWorld::EnsureBuilt() {
    // With autoBuild off the mark stays set, and the present mesh remains in use until Build is
    // called.
    if (impl_->dirty && autoBuild) {
        // Sources all gone (a scene without navigation): drop the mesh quietly.
        if (impl_->sources.empty()) {
            impl_->dirty = false;
            impl_->FreeMesh();
            return;
        }
        Build(impl_->settings);
    }
}

void NavWorld::AfterRoutines(Engine& world, float dt) {
    (void)world;
    // Skips paused frames, and a NaN step as well.
    if (!(dt > 0.0f)) return;
    EnsureBuilt();
    Impl& m = *impl_;
    if (!m.crowd) return;
    // Runs before the crowd update so that steering starts from where the objects really are.
    // Agents outside are tried each frame, so one that reaches the mesh later still joins.
    for (std::size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent& a = *m.agents[i];
        if (a.crowdIndex_ < 0)
            m.JoinAndResume(a);
        else
            m.Follow(a);
    }
    m.crowd->Update(dt);
    for (std::size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent& a = *m.agents[i];
        if (a.crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = &m.crowd->agent(a.crowdIndex_);
        // Move goes first, because Arrive can clear the velocity from which Move takes the
        // heading.
        m.Move(a, *ag, dt);
        m.Arrive(a, *ag);
    }
}

// Advances the crowd without reading or writing any object and without checking for arrival.
void NavWorld::UpdateCrowdAlone(float dt) {
    if (impl_->crowd) impl_->crowd->Update(dt);
}

void NavWorld::UpdateDetourCrowdAlone(float dt) {
    Impl& m = *impl_;
    if (!m.crowd) return;
    // The copy is made on the first call from the crowd as it is then, and afterwards runs on its
    // own. FreeMesh discards it, so a rebuild leads to a fresh copy.
    if (!m.detourCopy) {
        m.detourCopy = dtAllocCrowd();
        if (!m.detourCopy || !m.detourCopy->init(m.crowd->maxAgents(), m.settings.maxAgentRadius, m.mesh)) {
            dtFreeCrowd(m.detourCopy);
            m.detourCopy = nullptr;
            return;
        }
        // Slot 0 is the one that Params selects for every agent.
        m.detourCopy->setObstacleAvoidanceParams(0, &m.avoidance);
        for (const NavMeshAgent* a : m.agents) {
            if (a->crowdIndex_ < 0) continue;
            const dtCrowdAgent& from = m.crowd->agent(a->crowdIndex_);
            const int index = m.detourCopy->addAgent(from.npos, &from.params);
            if (index < 0) break;
            dtCrowdAgent& to = *m.detourCopy->getEditableAgent(index);
            dtVcopy(to.vel, from.vel);
            dtVcopy(to.dvel, from.dvel);
            dtVcopy(to.nvel, from.nvel);
            to.desiredSpeed = from.desiredSpeed;
            // An agent without a finished path is copied with its velocity but no target.
            if (from.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
            // Handing over the corridor itself spares the copy a path search.
            to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
            to.targetState = DT_CROWDAGENT_TARGET_VALID;
            to.targetRef = from.targetRef;
            dtVcopy(to.targetPos, from.targetPos);
        }
    }
    m.detourCopy->update(dt, nullptr);
}

// ---------------------------------------------------------------- sources and agents

void NavWorld::AddSource(NavMeshSource& source) {
    // A source belongs to one world at a time, so it is taken out of its former world first.
    if (source.nav_ == this) return;
    if (source.nav_) source.nav_->RemoveSource(source);
    source.nav_ = this;
    impl_->sources.push_back(&source);
    // Building waits until it is needed, so enabling many sources in a row costs one build.
    impl_->dirty = true;
}

void NavWorld::RemoveSource(NavMeshSource& source) {
    // Clearing nav_ also tells the source's destructor that there is nothing left to remove.
    if (source.nav_ != this) return;
    source.nav_ = nullptr;
    auto& v = impl_->sources;
    v.erase(std::remove(v.begin(), v.end(), &source), v.end());
    impl_->dirty = true;
}

void NavWorld::AddAgent(NavMeshAgent& agent) {
    if (agent.nav_ == this) return;
    if (agent.nav_) agent.nav_->RemoveAgent(agent);
    agent.nav_ = this;
    agent.crowdIndex_ = -1;
    agent.reportedOffMesh_ = false;
    impl_->agents.push_back(&agent);
    // With a rebuild due, joining now would be undone by it; Build or the next AfterRoutines takes
    // the agent in.
    if (!impl_->dirty) impl_->JoinAndResume(agent);
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent.nav_ != this) return;
    // The crowd slot is given up while the agent is still registered, so the crowd is not left
    // steering a removed component.
    impl_->Leave(agent);
    agent.nav_ = nullptr;
    auto& v = impl_->agents;
    v.erase(std::remove(v.begin(), v.end(), &agent), v.end());
}

// Reads the agent's destination_, which must be set before the call. On failure it stays set, and
// an agent that is outside resumes it when it joins.
bool NavWorld::RequestDestination(NavMeshAgent& agent) {
    EnsureBuilt();
    if (!impl_->Join(agent)) return false;
    return impl_->Request(agent);
}

void NavWorld::ClearDestination(NavMeshAgent& agent) {
    if (impl_->crowd && agent.crowdIndex_ >= 0) impl_->crowd->ResetMoveTarget(agent.crowdIndex_);
    // Reset before Refresh so that the top speed returns, unless the agent is stopped.
    agent.arrived_ = false;
    impl_->Refresh(agent);
}

void NavWorld::Refresh(NavMeshAgent& agent) { impl_->Refresh(agent); }

bool NavWorld::Warp(NavMeshAgent& agent, const Vec3& position) {
    EnsureBuilt();
    const float ext[3] = {std::max(agent.radius_ * 2.0f, 1.0f), std::max(agent.height_, 2.0f),
                          std::max(agent.radius_ * 2.0f, 1.0f)};
    dtPolyRef ref = 0;
    float nearest[3];
    // Looked up before anything changes, so a failed warp leaves the agent and its path as they
    // were.
    if (!impl_->Nearest(position - Vec3(0.0f, agent.baseOffset_, 0.0f), ext, ref, nearest)) return false;
    impl_->Leave(agent);
    // Written whatever updatePosition says, because Join starts from the object's position.
    agent.transform().SetPosition(ToVec(nearest) + Vec3(0.0f, agent.baseOffset_, 0.0f));
    return impl_->JoinAndResume(agent);
}

bool NavWorld::HasPath(const NavMeshAgent& agent) const {
    if (!impl_->crowd || agent.crowdIndex_ < 0 || !agent.hasDestination_) return false;
    return impl_->crowd->agent(agent.crowdIndex_).targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    if (!impl_->crowd || agent.crowdIndex_ < 0 || !agent.hasDestination_) return false;
    // A request passes through these states, from being asked for to waiting for its result.
    const unsigned char s = impl_->crowd->agent(agent.crowdIndex_).targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) return 0.0f;
    // The scratch arrays are written even though this method is const.
    Impl& m = *impl_;
    if (!m.crowd || agent.crowdIndex_ < 0) return glm::length(agent.destination_ - agent.transform().position());
    const dtCrowdAgent* ag = &m.crowd->agent(agent.crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return dtVdist(ag->npos, ag->targetPos);
    int n = 0;
    // The corridor is a list of polygons; this pulls it tight into corner points. Beyond 256
    // corners, the length counts only up to the last one that fits.
    const dtStatus status = m.query->findStraightPath(
        ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(), m.straight.data(),
        m.straightFlags.data(), m.straightRefs.data(), &n, static_cast<int>(MAX_STRAIGHT_PATH), 0);
    if (dtStatusFailed(status) || n == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
    // The first corner is the agent's own position, so this normally adds about 0 and the loop
    // supplies the length.
    float d = dtVdist(ag->npos, &m.straight[0]);
    for (int i = 1; i < n; ++i)
        d += dtVdist(&m.straight[static_cast<std::size_t>(i - 1) * 3], &m.straight[static_cast<std::size_t>(i) * 3]);
    return d;
}

Vec3 NavWorld::Velocity(const NavMeshAgent& agent, bool desired) const {
    if (!impl_->crowd || agent.crowdIndex_ < 0) return Vec3(0.0f);
    const dtCrowdAgent* ag = &impl_->crowd->agent(agent.crowdIndex_);
    return ToVec(desired ? ag->dvel : ag->vel);
}

} // namespace engine
