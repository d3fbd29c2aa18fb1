#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Starts a short routine every frame and lets older ones finish, as weapons and effects do in play.
struct Busy : Component {
    int finished = 0;
    Routine Blink() {
        co_await WaitFrames{2};
        co_await WaitSeconds{0.05f};
        ++finished;
    }
    void OnFrameStep() override { StartRoutine(Blink()); }
};

struct Idle : Component {
    float t = 0;
    void OnFrameStep() override { t += Time::deltaTime(); }
};

} // namespace

TEST(SteadyFrame, StartingAndFinishingRoutinesEveryFrameAllocatesNothing) {
    voltrun::TestWorld tw;
    Busy& busy = tw->CreateObject("Busy").AddComponent<Busy>();
    for (int i = 0; i < 200; ++i) tw->CreateObject("Idle").AddComponent<Idle>();
    tw.Step(120); // warm-up
    voltrun::AllocCounter::Start();
    tw.Step(600);
    const auto allocations = voltrun::AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(busy.finished, 500);
}
