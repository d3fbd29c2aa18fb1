/*
 * Runs navigation agents in a small test world and checks where they end up, how they stop, and
 * how they join or leave the crowd. The fixture registers a NavWorld as a module and describes a
 * floor and a blocking crate through NavMeshSource components. A test then creates an agent, gives
 * it a destination and steps the world, and the agent writes its motion into its object's
 * transform, which the checks read back. The last two tests build their own world, because they
 * need geometry other than the fixture's.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records where its object is after the agents moved, frame by frame.
class Track : public Component {
  public:
    // Adds one entry per frame, so the size of positions also serves as a count of elapsed frames.
    void OnLateStep() override { positions.push_back(transform().position()); }
    std::vector<Vec3> positions;
};

// A 30 x 30 floor with its top at y = 0 and a 4 x 4 crate, 2 high, in the middle.
class NavTest : public ::testing::Test {
  protected:
    explicit NavTest(NavBuildSettings settings = {}) : nav(settings) {
        tw->AddModule(&nav);
        tw->CreateObject("Floor").AddComponent<NavMeshSource>(Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
        tw->CreateObject("Crate").AddComponent<NavMeshSource>(Vec3(0, 1, 0), Vec3(4, 2, 4), false);
    }
    ~NavTest() override { tw->RemoveModule(&nav); }

    // The track member follows the newest agent only, so a test that creates several agents can
    // read just the last one's path.
    NavMeshAgent& Agent(const Vec3& at, const char* name = "Zombie") {
        GameObject& o = tw->CreateObject(name);
        o.transform().SetPosition(at);
        track = &o.AddComponent<Track>();
        return o.AddComponent<NavMeshAgent>();
    }

    // Runs until the agent's velocity has been zero for a while, or the time is up.
    void RunUntilHalted(NavMeshAgent& agent, float seconds) {
        // Ten still frames in a row are required, since velocity can also be zero before the agent
        // has set off. One moving frame resets the count. Running out of time is not reported
        // here, so callers must check the final position themselves.
        int still = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) && still < 10; ++f) {
            tw.Step();
            still = glm::length(agent.velocity()) < 1e-4f ? still + 1 : 0;
        }
    }

    // Distance on the ground plane, leaving height out so that small vertical offsets don't count
    // against an arrival.
    static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    // Declared before tw and so destroyed after it: the world never outlives the module registered
    // with it.
    NavWorld nav;
    voltrun::TestWorld tw;
    Track* track = nullptr;
};

TEST_F(NavTest, AgentWalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    const Vec3 goal(8, 0, 0);
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 0));
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(nav.isBuilt());
    // Read before any step. The straight line from x = -8 to x = 8 is 16 long and a path round the
    // crate can't be shorter, so only float error is allowed for.
    EXPECT_GT(agent.remainingDistance(), 16.0f - 1e-3f);
    RunUntilHalted(agent, 15.0f);

    const Vec3 end = agent.transform().position();
    EXPECT_LE(Flat(end, goal), 0.5f + 0.05f);
    EXPECT_GT(Flat(end, goal), 0.3f) << "it should halt at its stopping distance, not walk on to the point";
    EXPECT_NEAR(end.y, 0.0f, 0.25f);
    EXPECT_LE(agent.remainingDistance(), 0.5f + 0.05f);
    // Halting on arrival is not the same as being stopped: the flag stays false when the agent
    // comes to rest by itself.
    EXPECT_FALSE(agent.isStopped());
    float widest = 0.0f;
    for (const Vec3& p : track->positions) {
        // The crate reaches 2 units from the centre on each axis, so 2.2 also demands a 0.2 margin
        // for the agent's body.
        EXPECT_FALSE(std::fabs(p.x) < 2.2f && std::fabs(p.z) < 2.2f) << "inside the crate at " << p.x << ", " << p.z;
        widest = std::max(widest, std::fabs(p.z));
    }
    EXPECT_GT(widest, 2.2f) << "the straight line goes through the crate, so the path must bend round it";
    // About 17 units at 3.5 units per second: arrives in five to seven seconds.
    EXPECT_LT(track->positions.size(), 7u * 60u);
}

TEST_F(NavTest, AgentTurnsItsObjectTowardItsMotion) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, -8));
    agent.SetAngularSpeed(720.0f);
    agent.SetDestination(Vec3(-8, 0, 8));
    tw.Simulate(1.0f);
    const Vec3 heading = Math::Normalized(agent.velocity());
    // A dot product of 0.95 allows about 18 degrees between facing and motion. The heading comes
    // from the velocity, not the goal, so the test holds whatever way the path runs.
    EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.95f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPositionAndKeepsItsDestination) {
    const Vec3 goal(8, 0, 0);
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 0));
    agent.SetDestination(goal);
    tw.Simulate(1.0f);
    agent.SetStopped(true);
    // Exactly zero, with no step in between, unlike ResetPath, which lets the agent brake over
    // several frames.
    EXPECT_EQ(agent.velocity(), Vec3(0.0f)) << "stopping takes effect at once";
    const Vec3 held = agent.transform().position();
    tw.Simulate(2.0f);
    EXPECT_LT(glm::length(agent.transform().position() - held), 1e-4f);
    EXPECT_TRUE(agent.hasDestination());
    EXPECT_EQ(agent.destination(), goal);
    // One second at 3.5 units per second uses up at most 3.5 of the 16 units, so well over 5 must
    // remain if the path was kept.
    EXPECT_GT(agent.remainingDistance(), 5.0f);

    agent.SetStopped(false);
    RunUntilHalted(agent, 15.0f);
    EXPECT_LE(Flat(agent.transform().position(), goal), 0.15f);
}

TEST_F(NavTest, ResetPathBrakesTheAgentToAHalt) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 8));
    agent.SetDestination(Vec3(8, 0, 8));
    tw.Simulate(1.0f);
    // Guards the checks below: an agent that had never moved would pass them without any braking.
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasDestination());
    tw.Simulate(1.0f); // braking from 3.5 at 8 per second takes under half a second
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    const Vec3 halted = agent.transform().position();
    tw.Simulate(1.0f);
    EXPECT_LT(Flat(agent.transform().position(), halted), 1e-3f);
}

TEST_F(NavTest, DisabledAgentLeavesTheCrowdAndCanRejoin) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 0));
    agent.SetDestination(Vec3(8, 0, 0));
    tw.Simulate(0.5f);
    ASSERT_EQ(nav.activeAgentCount(), 1);

    agent.SetEnabled(false);
    EXPECT_EQ(nav.activeAgentCount(), 0);
    EXPECT_FALSE(agent.isOnNavMesh());
    // Disabling drops the destination, while SetStopped keeps it. That is why the test sets a new
    // one after enabling the agent again.
    EXPECT_FALSE(agent.hasDestination());
    const Vec3 left = agent.transform().position();
    tw.Simulate(1.0f);
    EXPECT_EQ(agent.transform().position(), left);
    EXPECT_FALSE(agent.SetDestination(Vec3(8, 0, 0)));

    // Pooled objects come back somewhere else: the agent joins where its object now stands.
    agent.transform().SetPosition(Vec3(-8, 0, 8));
    agent.SetEnabled(true);
    // The agent is back in the crowd as soon as it is enabled, without waiting for a step.
    EXPECT_EQ(nav.activeAgentCount(), 1);
    ASSERT_TRUE(agent.SetDestination(Vec3(8, 0, 8)));
    RunUntilHalted(agent, 10.0f);
    EXPECT_LE(Flat(agent.transform().position(), Vec3(8, 0, 8)), 0.15f);

    // Deactivating the whole object takes the agent out of the crowd just as disabling the
    // component does.
    agent.gameObject().SetActive(false);
    EXPECT_EQ(nav.activeAgentCount(), 0);
    agent.gameObject().SetActive(true);
    EXPECT_EQ(nav.activeAgentCount(), 1);
}

TEST_F(NavTest, TimeScaleZeroFreezesAgents) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 8));
    agent.SetDestination(Vec3(8, 0, 8));
    tw.Simulate(0.5f);
    const Vec3 frozen = agent.transform().position();
    tw->SetTimeScale(0.0f);
    tw.Step(120);
    EXPECT_EQ(agent.transform().position(), frozen);
    tw->SetTimeScale(1.0f);
    tw.Step(10);
    // Ten frames at 3.5 units per second cover about 0.58, so 0.1 shows that the agent walks on
    // without a new destination.
    EXPECT_GT(agent.transform().position().x, frozen.x + 0.1f);
}

TEST_F(NavTest, AgentFollowsSmallOutsideMovesAndIsReplacedAfterLargeOnes) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 8));
    agent.SetDestination(Vec3(8, 0, 8));
    tw.Simulate(0.5f);
    // A physics push: the agent slides along with it and walks on from there.
    const Vec3 pushed = agent.transform().position() + Vec3(0, 0, 0.3f);
    agent.transform().SetPosition(pushed);
    tw.Step();
    // One frame of walking covers only about 0.06. An agent that snapped back to its old place
    // would be about 0.3 away and fail this limit.
    EXPECT_LT(Flat(agent.transform().position(), pushed), 0.2f);
    // A spawner moving the live object across the level.
    agent.transform().SetPosition(Vec3(-8, 0, -8));
    tw.Step();
    EXPECT_LT(Flat(agent.transform().position(), Vec3(-8, 0, -8)), 0.2f);
    // Being placed anew 16 units away must not cost the agent its destination; it finds a new
    // route from there, round the crate.
    EXPECT_TRUE(agent.hasDestination());
    RunUntilHalted(agent, 15.0f);
    EXPECT_LE(Flat(agent.transform().position(), Vec3(8, 0, 8)), 0.15f);
}

TEST_F(NavTest, WarpPlacesTheAgentAndKeepsItsDestination) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 8));
    agent.SetDestination(Vec3(8, 0, 8));
    ASSERT_TRUE(agent.Warp(Vec3(6, 1.5f, 8)));
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f) << "warped onto the floor below the point";
    EXPECT_TRUE(agent.hasDestination());
    // This point lies far off the floor. The refused warp leaves the agent where it was, about 2
    // units from its goal, so five seconds are enough to arrive.
    EXPECT_FALSE(agent.Warp(Vec3(100, 0, 100)));
    RunUntilHalted(agent, 5.0f);
    EXPECT_LE(Flat(agent.transform().position(), Vec3(8, 0, 8)), 0.15f);
}

TEST_F(NavTest, FollowingAMovingDestinationKeepsTheAgentOnIt) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, -8));
    agent.SetStoppingDistance(1.0f);
    Vec3 target(-4, 0, -8);
    // The target covers its 12 units at 2 per second in 6 seconds and then rests for the last 2,
    // which lets the agent close up. Setting a destination each frame must not keep restarting the
    // agent's motion.
    for (int f = 0; f < 8 * 60; ++f) {
        target.x = std::min(8.0f, target.x + 2.0f / 60.0f); // slower than the agent
        agent.SetDestination(target);
        tw.Step();
    }
    EXPECT_LE(Flat(agent.transform().position(), target), 1.0f + 0.15f);
}

TEST_F(NavTest, SetDestinationOnAnInactiveAgentIsReportedOnce) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 0));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination(Vec3(8, 0, 0)));
    // The second refused call must return false as well but add nothing to the log.
    EXPECT_FALSE(agent.SetDestination(Vec3(8, 0, 0)));
    EXPECT_EQ(
        tw.log().Count("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."),
        1);
}

// Voxels put a surface's top up to a cell above it; agents stand on the floor itself, so that a body its agent places
// neither hovers over the ground nor sinks into it.
TEST_F(NavTest, AgentsStandOnTheFloorNotAVoxelAboveIt) {
    NavMeshAgent& agent = Agent(Vec3(-8, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vec3(-8, 0, 6)));
    tw.Step(30);
    // Without this the height check could pass on an agent that stood still at its starting point.
    EXPECT_GT(track->positions.back().z, 0.5f) << "the agent should be on its way";
    for (const Vec3& p : track->positions) EXPECT_NEAR(p.y, 0.0f, 0.01f);
    Vec3 hit;
    ASSERT_TRUE(nav.SamplePosition(Vec3(5, 1, 5), 2.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.01f);
}

TEST_F(NavTest, SamplePositionFindsTheFloorButNotTheCrateTop) {
    Vec3 hit;
    ASSERT_TRUE(nav.SamplePosition(Vec3(5, 1, 5), 2.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.25f);
    // The crate's top at y = 2 is only 0.5 below this point, within the 0.6 radius, so the miss
    // comes from the crate not being walkable and not from distance. The floor is 2.5 below and
    // out of reach.
    EXPECT_FALSE(nav.SamplePosition(Vec3(0, 2.5f, 0), 0.6f, hit)) << "the crate is not walkable";
    EXPECT_FALSE(nav.SamplePosition(Vec3(50, 0, 50), 2.0f, hit));
}

class SmallCrowdTest : public NavTest {
  protected:
    // Static because it runs to supply the base constructor's argument, before the fixture object
    // exists.
    static NavBuildSettings Two() {
        NavBuildSettings s;
        s.maxAgents = 2;
        return s;
    }
    SmallCrowdTest() : NavTest(Two()) {}
};

TEST_F(SmallCrowdTest, AgentsBeyondTheCrowdSizeStayOffTheMeshWithOneWarning) {
    Agent(Vec3(-8, 0, 0), "A");
    Agent(Vec3(-8, 0, 2), "B");
    NavMeshAgent& third = Agent(Vec3(-8, 0, 4), "C");
    // Several frames, so that a warning repeated on each attempt to join would show up in the
    // count.
    tw.Step(3);
    EXPECT_EQ(nav.activeAgentCount(), 2);
    EXPECT_FALSE(third.isOnNavMesh());
    EXPECT_EQ(tw.log().Count("Navigation crowd is full (2 agents); C stays off the mesh"), 1);
}

TEST(NavWorldBuild, ReportsWhyNoMeshWasMade) {
    NavWorld nav;
    voltrun::TestWorld tw;
    tw->AddModule(&nav);
    EXPECT_FALSE(nav.Build());
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "Navigation mesh could not be built: there is no geometry"));
    // Only blocking geometry: nothing to walk on.
    tw->CreateObject("Wall").AddComponent<NavMeshSource>(Vec3(0), Vec3(4, 4, 4), false);
    // A failed build can be tried again after geometry is added. This time it gets past the first
    // error and fails for a different reason.
    EXPECT_FALSE(nav.Build());
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "Navigation mesh could not be built: there is no walkable surface"));
    EXPECT_FALSE(nav.isBuilt());
    tw->RemoveModule(&nav);
}

TEST(NavWorldBuild, RotatedAndScaledSourcesArePlacedByTheirTransform) {
    NavWorld nav;
    voltrun::TestWorld tw;
    tw->AddModule(&nav);
    GameObject& floor = tw->CreateObject("Floor");
    floor.transform().SetPosition(Vec3(100, 5, 0));
    floor.transform().SetLocalScale(Vec3(-2, 1, 2)); // mirrored: the winding must be fixed up
    floor.transform().SetEulerAngles(Vec3(0, 90, 0));
    floor.AddComponent<NavMeshSource>(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    ASSERT_TRUE(nav.Build());
    Vec3 hit;
    // Scaling turns the 10 x 10 floor into 20 x 20 around (100, 0), with its top at y = 5. The
    // point is 8 from the centre on both axes: inside the scaled half size of 10, but outside the
    // unscaled 5.
    ASSERT_TRUE(nav.SamplePosition(Vec3(108, 5, 8), 1.0f, hit));
    EXPECT_NEAR(hit.y, 5.0f, 0.25f);
    // The floor would lie here if its transform were ignored.
    EXPECT_FALSE(nav.SamplePosition(Vec3(0, 0, 0), 2.0f, hit));
    tw->RemoveModule(&nav);
}

} // namespace
