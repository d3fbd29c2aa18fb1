/*
 * Checks when the engine calls the lifecycle moments of a component: creation, enabling, first
 * frame, frame and physics steps, pause, quit, disabling and destruction. Most tests attach
 * Recorder components that append "Object:Moment" entries to a journal or count their steps, drive
 * a TestWorld, and compare the result. Comparing the whole journal catches a missing, extra or
 * misplaced call alike. Clearing it between phases limits an expectation to the calls made since.
 * The last test uses its own Actor component to change other components in the middle of a frame's
 * walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using voltrun::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Builds a Root with one Child, each with a Recorder on the same journal. The lambda copies the
// pointer, so the journal must outlive every object made from the template.
Template TreeTemplate(Journal* j, bool active = true) {
    return Template{"Root", active, [j](GameObject& root) {
                        root.AddComponent<Recorder>(j);
                        GameObject& child = root.engine().CreateObject("Child", &root.transform());
                        child.AddComponent<Recorder>(j);
                    }};
}

} // namespace

// The journal outlives the world: tearing the world down still reports disable and destroy moments.
class ComponentMoments : public ::testing::Test {
protected:
    // Must stay declared before tw: members are destroyed in reverse order, so swapping the two
    // would leave the recorders writing to a dead vector.
    Journal j;
    voltrun::TestWorld tw;
    Engine& world() { return tw.world(); }
    LogCapture& log() { return tw.log(); }
};

TEST_F(ComponentMoments, InstantiateRunsCreationAndEnableOfTheWholeTreeBeforeReturning) {
    GameObject& root = world().Instantiate(TreeTemplate(&j), Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    // The order goes object by object: Root is both created and enabled before Child is created.
    EXPECT_EQ(j, (Journal{"Root:Create", "Root:Enable", "Child:Create", "Child:Enable"}));
    EXPECT_EQ(root.transform().position(), Vec3(1, 2, 3));
    j.clear();
    tw.Step();
    // The first frame moment belongs to the first step, not to Instantiate.
    EXPECT_EQ(j, (Journal{"Root:FirstFrame", "Child:FirstFrame"}));
}

TEST_F(ComponentMoments, InactiveTemplateRunsOnlyCreationUntilActivated) {
    GameObject& root = world().Instantiate(TreeTemplate(&j, false));
    // Only the root is marked inactive, yet the child is not enabled either.
    EXPECT_EQ(j, (Journal{"Root:Create", "Child:Create"}));
    tw.Step(2);
    EXPECT_EQ(j.size(), 2u);
    root.SetActive(true);
    // Activation adds the enable moments to the two creation entries; creation is not repeated.
    EXPECT_EQ(j, (Journal{"Root:Create", "Child:Create", "Root:Enable", "Child:Enable"}));
}

TEST_F(ComponentMoments, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutCreation) {
    GameObject& root = world().Instantiate(TreeTemplate(&j));
    tw.Step();
    j.clear();
    root.SetActive(false);
    EXPECT_EQ(j, (Journal{"Root:Disable", "Child:Disable"}));
    // The child keeps its own active flag and is inactive only through its parent, so reactivating
    // the root is enough to bring it back.
    EXPECT_FALSE(root.transform().GetChild(0)->gameObject().activeInHierarchy());
    EXPECT_TRUE(root.transform().GetChild(0)->gameObject().activeSelf());
    j.clear();
    root.SetActive(true);
    EXPECT_EQ(j, (Journal{"Root:Enable", "Child:Enable"}));
}

TEST_F(ComponentMoments, AddingToALiveObjectRunsCreationAndEnableAtOnce) {
    GameObject& o = world().CreateObject("Live");
    o.AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"Live:Create", "Live:Enable"}));
}

TEST_F(ComponentMoments, FrameStepsReachOnlyEnabledComponentsOfActiveObjects) {
    GameObject& a = world().CreateObject("A");
    auto& ra = a.AddComponent<Recorder>(&j);
    GameObject& b = world().CreateObject("B");
    auto& rb = b.AddComponent<Recorder>(&j);
    tw.Step(2);
    // The two components are stopped in different ways, one by its own flag and one through its
    // object. Both must stay at the 2 frames of the first Step and miss the 3 that follow.
    rb.SetEnabled(false);
    a.SetActive(false);
    tw.Step(3);
    EXPECT_EQ(ra.frames, 2);
    EXPECT_EQ(rb.frames, 2);
    EXPECT_FALSE(rb.isActiveAndEnabled());
}

TEST_F(ComponentMoments, FrameOrderIsFirstFrameThenFrameThenLate) {
    GameObject& o = world().CreateObject("O");
    // With noteFrames set, the recorder also journals its Frame and Late entries.
    o.AddComponent<Recorder>(&j).noteFrames = true;
    j.clear();
    tw.Step(2);
    EXPECT_EQ(j, (Journal{"O:FirstFrame", "O:Frame", "O:Late", "O:Frame", "O:Late"}));
}

TEST_F(ComponentMoments, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& root = world().Instantiate(TreeTemplate(&j));
    // Taken while the object still exists, so that the lookup after the destruction does not have
    // to touch it.
    const auto id = root.instanceId();
    tw.Step();
    j.clear();
    world().Destroy(root);
    // Until the frame ends the object is only marked: it is still found by its id, and no moment
    // has run.
    EXPECT_TRUE(root.isDestroyed());
    EXPECT_EQ(world().FindById(id), &root);
    EXPECT_TRUE(j.empty());
    tw.Step();
    // Here the order goes moment by moment: the whole tree is disabled before anything in it is
    // destroyed.
    EXPECT_EQ(j, (Journal{"Root:Disable", "Child:Disable", "Root:Destroy", "Child:Destroy"}));
    EXPECT_EQ(world().FindById(id), nullptr);
}

TEST_F(ComponentMoments, PauseResumeAndQuitReachLiveComponents) {
    world().CreateObject("O").AddComponent<Recorder>(&j);
    j.clear();
    world().AppPause(true);
    world().AppPause(false);
    world().AppQuit();
    EXPECT_EQ(j, (Journal{"O:Pause", "O:Resume", "O:Quit"}));
    EXPECT_TRUE(world().quitRequested());
}

namespace {
struct Thrower : Component {
    void OnFrameStep() override { throw std::runtime_error("broken step"); }
};
} // namespace

TEST_F(ComponentMoments, AnExceptionFromAMomentIsLoggedAndTheFrameGoesOn) {
    // Bad is created before Good and so steps first; an exception that escaped the walk would cost
    // Good its frames.
    world().CreateObject("Bad").AddComponent<Thrower>();
    auto& good = world().CreateObject("Good").AddComponent<Recorder>(&j);
    tw.Step(2);
    EXPECT_EQ(good.frames, 2);
    // Two frames give two entries: a component that throws is not switched off and steps again in
    // the next frame.
    EXPECT_EQ(log().Count("broken step"), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "broken step"));
}

TEST_F(ComponentMoments, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto& r = world().CreateObject("O").AddComponent<Recorder>(&j);
    tw.Simulate(1.0f);
    // One second of game time holds about 50 physics steps; the tolerance of one allows for where
    // the frames fall against them.
    EXPECT_NEAR(r.physicsSteps, 50, 1);
    world().SetTimeScale(0.0f);
    const int before = r.physicsSteps;
    tw.Step(60);
    EXPECT_EQ(r.physicsSteps, before);
}

TEST_F(ComponentMoments, FindWithTagReturnsOnlyActiveObjects) {
    GameObject& p = world().CreateObject("Player");
    p.SetTag("Player");
    EXPECT_EQ(world().FindWithTag("Player"), &p);
    p.SetActive(false);
    EXPECT_EQ(world().FindWithTag("Player"), nullptr);
    p.SetActive(true);
    p.SetTag("Other");
    EXPECT_EQ(world().FindWithTag("Player"), nullptr);
}

namespace {
// Notes its frame steps in a journal and, on its first one, does what it was given to the others.
struct Actor : Component {
    Actor(Journal* journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnFrameStep() override {
        // Noted before acting, so an actor that turns itself off still shows up in that frame.
        journal->push_back(name);
        if (act) {
            // Moved out and cleared before the call, so the action runs once and the second frame
            // shows only its lasting effect. A moved-from std::function has an unspecified value,
            // hence the explicit null.
            auto once = std::move(act);
            act = nullptr;
            once();
        }
    }
    Journal* journal;
    std::string name;
    std::function<void()> act;
};
} // namespace

// What a frame step does to the other components (or to itself) takes effect for the rest of that frame's walk
// exactly as creation order says: one turned on ahead of the walk steps in the same frame, one behind it or made
// during it waits for the next, one turned off before its turn is left out, and none steps twice.
TEST_F(ComponentMoments, ChangesMadeByAFrameStepMeetTheWalkInCreationOrder) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Actor& a, Actor& b, Actor& c)> setUp;
        // Names expected in the step during which the action runs, then in the step after it.
        Journal frame;
        Journal next;
    };
    // Disabling B ahead of its turn drops it at once, giving A, C. Destroying it still gives A, B,
    // C in that frame, because destruction waits for the frame's end, and A, C in the next.
    const Case cases[] = {
        {"enabling one ahead",
         [](Engine&, Actor& a, Actor&, Actor& c) {
             c.SetEnabled(false);
             a.act = [&c] { c.SetEnabled(true); };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"enabling one behind",
         [](Engine&, Actor& a, Actor& b, Actor&) {
             // B turns A on after A's place in the walk has passed, so A first steps in the next
             // frame.
             a.SetEnabled(false);
             b.act = [&a] { a.SetEnabled(true); };
         },
         {"B", "C"},
         {"A", "B", "C"}},
        {"disabling one behind",
         [](Engine&, Actor& a, Actor& b, Actor&) { b.act = [&a] { a.SetEnabled(false); }; },
         {"A", "B", "C"},
         {"B", "C"}},
        {"disabling one ahead",
         [](Engine&, Actor& a, Actor& b, Actor&) { a.act = [&b] { b.SetEnabled(false); }; },
         {"A", "C"},
         {"A", "C"}},
        {"itself off and on again",
         [](Engine&, Actor&, Actor& b, Actor&) {
             b.act = [&b] {
                 b.SetEnabled(false);
                 b.SetEnabled(true);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"one behind off and on again",
         [](Engine&, Actor& a, Actor&, Actor& c) {
             // Goes through the object instead of the component's flag; A has already stepped and
             // must not be queued a second time.
             c.act = [&a] {
                 a.gameObject().SetActive(false);
                 a.gameObject().SetActive(true);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"making a new one",
         [](Engine& w, Actor& a, Actor&, Actor&) {
             a.act = [&w, &a] { w.CreateObject("D").AddComponent<Actor>(a.journal, "D"); };
         },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"destroying one ahead",
         [](Engine& w, Actor& a, Actor& b, Actor&) { a.act = [&w, &b] { w.Destroy(b.gameObject()); }; },
         {"A", "B", "C"},
         {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        // A fresh world for each case, declared after the journal its actors write to.
        voltrun::TestWorld world;
        Actor& a = world->CreateObject("A").AddComponent<Actor>(&journal, "A");
        Actor& b = world->CreateObject("B").AddComponent<Actor>(&journal, "B");
        Actor& z = world->CreateObject("C").AddComponent<Actor>(&journal, "C");
        c.setUp(world.world(), a, b, z);
        world.Step();
        EXPECT_EQ(journal, c.frame);
        journal.clear();
        world.Step();
        EXPECT_EQ(journal, c.next);
    }
}
