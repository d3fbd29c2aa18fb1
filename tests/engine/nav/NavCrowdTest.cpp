#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A 60 x 60 open floor with its top at y = 0 and a crowd of up to 64 agents on it.
class NavCrowdTest : public ::testing::Test {
  protected:
    NavCrowdTest() {
        NavMeshBuilder::Geometry g;
        g.vertices = {-30, 0, -30, 30, 0, -30, 30, 0, 30, -30, 0, 30};
        g.triangles = {0, 2, 1, 0, 3, 2};
        g.walkable = {1, 1};
        unsigned char* data = nullptr;
        int size = 0;
        NavBuildSettings settings;
        settings.cellSize = 0.3f;
        EXPECT_EQ(NavMeshBuilder::Build(g, settings, data, size), "");
        mesh.reset(dtAllocNavMesh());
        EXPECT_TRUE(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)));
        EXPECT_TRUE(crowd.Init(64, 0.5f, mesh.get()));
        dtObstacleAvoidanceParams avoid{};
        avoid.velBias = 0.5f;
        avoid.weightDesVel = 2.0f;
        avoid.weightCurVel = 0.75f;
        avoid.weightSide = 0.75f;
        avoid.weightToi = 2.5f;
        avoid.horizTime = 2.5f;
        avoid.gridSize = 33;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd.SetAvoidance(avoid, avoid);
    }
    static dtCrowdAgentParams Params(float speed) {
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = speed;
        p.collisionQueryRange = 5.0f;
        p.pathOptimizationRange = 12.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (speed > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        return p;
    }

    int Add(float x, float z, float speed = 3.5f) {
        const float at[3] = {x, 0, z};
        const int index = crowd.AddAgent(at, Params(speed));
        EXPECT_GE(index, 0);
        return index;
    }

    void Head(int index, float x, float z) {
        const float to[3] = {x, 0, z};
        const float ext[3] = {2, 4, 2};
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        query->init(mesh.get(), 64);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(to, ext, &crowd.filter(), &ref, nearest);
        dtFreeNavMeshQuery(query);
        EXPECT_TRUE(crowd.RequestMoveTarget(index, ref, nearest));
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) crowd.Update(FRAME);
    }

    struct MeshFree {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    std::unique_ptr<dtNavMesh, MeshFree> mesh; // outlives the crowd, which is declared after it
    NavCrowd crowd;
};

// How often an agent plans, and how finely it samples its avoidance, follow how far it is from its target and
// whether it moves of its own accord.
TEST_F(NavCrowdTest, AgentsFarFromTheirTargetOrHeldStillPlanLessOften) {
    struct Case {
        const char* what;
        float fromTarget; // below 0: no target
        float speed;
        int interval;
        bool cheaply; // samples its avoidance with the cheap settings
    };
    const Case cases[] = {
        {"on its last steps to its target", 2.5f, 3.5f, 1, false},
        {"on its way to its target", 5.0f, 3.5f, 2, false},
        {"far from its target", 12.0f, 3.5f, 2, true},
        {"very far from its target", 24.0f, 3.5f, NavCrowd::MAX_PLAN_INTERVAL, true},
        {"held still (no speed)", 4.0f, 0.0f, NavCrowd::MAX_PLAN_INTERVAL, false},
        {"without a target", -1.0f, 3.5f, NavCrowd::MAX_PLAN_INTERVAL, false},
    };
    std::vector<int> agents;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float z = -24.0f + 8.0f * static_cast<float>(i);
        agents.push_back(Add(-26.0f, z, cases[i].speed));
        if (cases[i].fromTarget >= 0.0f) Head(agents.back(), -26.0f + cases[i].fromTarget, z);
    }
    Step(8);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(crowd.planInterval(agents[i]), cases[i].interval) << cases[i].what;
        EXPECT_EQ(crowd.avoidsCheaply(agents[i]), cases[i].cheaply) << cases[i].what;
    }
    // A new target is taken up in the very next frame.
    Head(agents[2], -22.0f, crowd.agent(agents[2]).npos[2]);
    EXPECT_EQ(crowd.planInterval(agents[2]), 1);
}

// On its last steps to its target, an agent hemmed in by agents that stand their ground plans every 2nd frame, with
// the cheaper avoidance, until it is free again.
TEST_F(NavCrowdTest, AnAgentPressedInAMobPlansEveryOtherFrame) {
    const int pressed = Add(0.0f, 0.0f);
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        ring.push_back(Add(0.8f * std::cos(a), 0.8f * std::sin(a), 0.0f));
    }
    Head(pressed, 2.0f, 0.0f);
    Step(8);
    EXPECT_EQ(crowd.planInterval(pressed), 2);
    EXPECT_TRUE(crowd.avoidsCheaply(pressed));
    for (int r : ring) crowd.RemoveAgent(r);
    Step(8);
    EXPECT_EQ(crowd.planInterval(pressed), 1);
    EXPECT_FALSE(crowd.avoidsCheaply(pressed));
}

// Agents that plan every 4th frame share the frames out evenly, and move smoothly in the frames between.
TEST_F(NavCrowdTest, AgentsPlanningLessOftenAreStaggeredAndStillMoveEveryFrame) {
    std::vector<int> agents;
    for (int i = 0; i < 32; ++i) {
        agents.push_back(Add(-26.0f, -24.0f + 1.5f * static_cast<float>(i)));
        Head(agents.back(), 26.0f, -24.0f + 1.5f * static_cast<float>(i));
    }
    Step(30);
    for (int a : agents) ASSERT_EQ(crowd.planInterval(a), NavCrowd::MAX_PLAN_INTERVAL);
    for (int f = 0; f < 8; ++f) {
        std::vector<float> before;
        before.reserve(agents.size());
        for (int a : agents) before.push_back(crowd.agent(a).npos[0]);
        Step(1);
        EXPECT_EQ(crowd.plannedCount(), 32 / NavCrowd::MAX_PLAN_INTERVAL) << "frame " << f;
        for (std::size_t i = 0; i < agents.size(); ++i)
            EXPECT_NEAR(crowd.agent(agents[i]).npos[0] - before[i], 3.5f * FRAME, 0.2f * 3.5f * FRAME)
                << "agent " << i << " in frame " << f;
    }
}

// In a packed crowd every agent's neighbours are the nearest ones around it, however many more are in range.
TEST_F(NavCrowdTest, NeighboursAreTheNearestAgentsInRange) {
    // 8 x 8 agents 0.9 apart, all within each other's query range of 5 but not touching, so none moves.
    std::vector<int> agents;
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x)
            agents.push_back(Add(-3.0f + 0.9f * static_cast<float>(x), -3.0f + 0.9f * static_cast<float>(z)));
    Step(1);
    for (int a : agents) {
        const dtCrowdAgent& ag = crowd.agent(a);
        std::vector<float> all;
        for (int b : agents)
            if (b != a) all.push_back(dtVdist2DSqr(ag.npos, crowd.agent(b).npos));
        std::sort(all.begin(), all.end());
        ASSERT_EQ(ag.nneis, NavCrowd::MAX_NEIGHBOURS);
        for (int j = 0; j < ag.nneis; ++j) {
            const float d2 = dtVdist2DSqr(ag.npos, crowd.agent(ag.neis[j].idx).npos);
            EXPECT_NEAR(d2, all[static_cast<std::size_t>(j)], 1e-4f) << "agent " << a << ", neighbour " << j;
        }
    }
}

} // namespace
