/*
 * Checks when and in what order components receive their moments, from creation through frame and
 * physics steps to destruction. Recorder components write the moments to a journal, which the
 * tests compare with the expected order after acting on the world or stepping it. The journal is
 * often cleared midway, so that a comparison covers only what the latest actions caused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using voltrun::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Builds a root with one child, each carrying a Recorder. The lambda and the recorders keep the
// pointer j, so the journal must outlive both the template and the objects made from it.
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
    // Declared before tw because members are destroyed in reverse order.
    Journal j;
    voltrun::TestWorld tw;
    Engine& world() { return tw.world(); }
    LogCapture& log() { return tw.log(); }
};

TEST_F(ComponentMoments, InstantiateRunsCreationAndEnableOfTheWholeTreeBeforeReturning) {
    GameObject& root = world().Instantiate(TreeTemplate(&j), Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    // An active tree is created and enabled object by object, in the order it is built. The
    // first-frame moment is not part of this and comes with the next step.
    EXPECT_EQ(j, (Journal{"Root:Create", "Root:Enable", "Child:Create", "Child:Enable"}));
    EXPECT_EQ(root.transform().position(), Vec3(1, 2, 3));
    j.clear();
    tw.Step();
    EXPECT_EQ(j, (Journal{"Root:FirstFrame", "Child:FirstFrame"}));
}

TEST_F(ComponentMoments, InactiveTemplateRunsOnlyCreationUntilActivated) {
    GameObject& root = world().Instantiate(TreeTemplate(&j, false));
    EXPECT_EQ(j, (Journal{"Root:Create", "Child:Create"}));
    tw.Step(2);
    // Steps pass an inactive tree by, so not even the first-frame moment is added.
    EXPECT_EQ(j.size(), 2u);
    root.SetActive(true);
    // Here both objects were created long before either is enabled, unlike in an active tree,
    // where the two moments alternate.
    EXPECT_EQ(j, (Journal{"Root:Create", "Child:Create", "Root:Enable", "Child:Enable"}));
}

TEST_F(ComponentMoments, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutCreation) {
    GameObject& root = world().Instantiate(TreeTemplate(&j));
    tw.Step();
    j.clear();
    root.SetActive(false);
    EXPECT_EQ(j, (Journal{"Root:Disable", "Child:Disable"}));
    EXPECT_FALSE(root.transform().GetChild(0)->gameObject().activeInHierarchy());
    // Only the root's own flag was cleared. The child keeps its flag, which is why reactivating
    // the root brings it back too.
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
    rb.SetEnabled(false);
    a.SetActive(false);
    tw.Step(3);
    // Both recorders stop at the two steps taken before line-up changed: one through its object,
    // the other through its own enabled flag.
    EXPECT_EQ(ra.frames, 2);
    EXPECT_EQ(rb.frames, 2);
    EXPECT_FALSE(rb.isActiveAndEnabled());
}

TEST_F(ComponentMoments, FrameOrderIsFirstFrameThenFrameThenLate) {
    GameObject& o = world().CreateObject("O");
    // Adding the component has already noted Create and Enable, which the clear below drops. The
    // flag is needed because frame and late steps are otherwise not written down.
    o.AddComponent<Recorder>(&j).noteFrames = true;
    j.clear();
    tw.Step(2);
    EXPECT_EQ(j, (Journal{"O:FirstFrame", "O:Frame", "O:Late", "O:Frame", "O:Late"}));
}

TEST_F(ComponentMoments, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& root = world().Instantiate(TreeTemplate(&j));
    // Kept as a plain value, because root must not be used once the second step has removed the
    // object.
    const auto id = root.instanceId();
    tw.Step();
    j.clear();
    world().Destroy(root);
    EXPECT_TRUE(root.isDestroyed());
    // Until the frame ends the object is marked as destroyed but can still be found, and it has
    // received no moments yet.
    EXPECT_EQ(world().FindById(id), &root);
    EXPECT_TRUE(j.empty());
    tw.Step();
    // The whole subtree is disabled before the first object in it is destroyed.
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
    world().CreateObject("Bad").AddComponent<Thrower>();
    auto& good = world().CreateObject("Good").AddComponent<Recorder>(&j);
    tw.Step(2);
    EXPECT_EQ(good.frames, 2);
    // Two steps give two log entries, so a component that throws is not switched off but called
    // again in the next frame.
    EXPECT_EQ(log().Count("broken step"), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "broken step"));
}

TEST_F(ComponentMoments, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto& r = world().CreateObject("O").AddComponent<Recorder>(&j);
    tw.Simulate(1.0f);
    // One second of game time holds about 50 physics steps; one more or less is allowed for where
    // the frames fall.
    EXPECT_NEAR(r.physicsSteps, 50, 1);
    world().SetTimeScale(0.0f);
    const int before = r.physicsSteps;
    // Frames still run at time scale zero, but game time stands still, so no physics step becomes
    // due.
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
    // The object is active again, so the miss below comes from the changed tag alone.
    p.SetTag("Other");
    EXPECT_EQ(world().FindWithTag("Player"), nullptr);
}
