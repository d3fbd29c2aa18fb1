/*
 * Checks the life of routines, the coroutines that a component starts and the engine resumes as
 * frames pass. Stepper's routines write to its log around their waits, so the log shows how far
 * each one got. The tests step the world and read the log, often with the world's routine count,
 * which drops when a routine ends or is stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Stepper : Component {
    std::vector<std::string> log;
    Routine Counting(int frames) {
        log.push_back("start");
        for (int i = 0; i < frames; ++i) {
            co_await WaitFrames{1};
            log.push_back("frame");
        }
        // No wait lies between the last "frame" and "end", so both are written in the same step.
        log.push_back("end");
    }
    Routine Timed(float seconds) {
        log.push_back("wait");
        co_await WaitSeconds{seconds};
        log.push_back("done");
    }
    Routine RealTimed(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("real");
    }
    Routine StopsItself() {
        log.push_back("before");
        // This also stops the routine that is running. Its code goes on to the next co_await and
        // is not resumed from there, so "after" is not written.
        StopAllRoutines();
        co_await WaitFrames{1};
        log.push_back("after");
    }
};

} // namespace

class Routines : public voltrun::WorldTest {
protected:
    // Initialized after the WorldTest base is built, so world() can already be used here.
    Stepper& stepper = world().CreateObject("S").AddComponent<Stepper>();
};

TEST_F(Routines, FirstStepRunsInsideStartAndFramesFollow) {
    stepper.StartRoutine(stepper.Counting(2));
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"start"}));
    tw.Step();
    EXPECT_EQ(stepper.log.size(), 2u);
    tw.Step(3);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"start", "frame", "frame", "end"}));
    EXPECT_EQ(world().routineCount(), 0);
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsDoNot) {
    stepper.StartRoutine(stepper.Timed(0.5f));
    stepper.StartRoutine(stepper.RealTimed(0.5f));
    world().SetTimeScale(0.0f);
    tw.Step(60);
    // The 60 steps cover half a second of real time but no game time, so only the real-time wait
    // has ended.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"wait", "real"}));
    world().SetTimeScale(1.0f);
    // Half a second of game time takes about 30 steps: the wait is still open after 29 and over
    // after 31.
    tw.Step(29);
    EXPECT_EQ(stepper.log.size(), 2u);
    tw.Step(2);
    EXPECT_EQ(stepper.log.back(), "done");
}

TEST_F(Routines, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
    stepper.StartRoutine(stepper.Counting(5));
    tw.Step();
    stepper.gameObject().SetActive(false);
    EXPECT_EQ(world().routineCount(), 0);
    stepper.gameObject().SetActive(true);
    tw.Step(10);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"start", "frame"}));
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    stepper.StartRoutine(stepper.Counting(2));
    // Unlike deactivating the object, this does not end the component's routines.
    stepper.SetEnabled(false);
    tw.Step(3);
    EXPECT_EQ(stepper.log.back(), "end");
}

TEST_F(Routines, StopOneStopAllAndStopFromInside) {
    RoutineHandle a = stepper.StartRoutine(stepper.Counting(3));
    stepper.StartRoutine(stepper.Timed(1.0f));
    stepper.StopRoutine(a);
    // The one left is the timed routine; the handle stopped only its own.
    EXPECT_EQ(world().routineCount(), 1);
    stepper.StopAllRoutines();
    EXPECT_EQ(world().routineCount(), 0);
    // Drops the "start" and "wait" left by the routines stopped above.
    stepper.log.clear();
    stepper.StartRoutine(stepper.StopsItself());
    tw.Step(2);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(world().routineCount(), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    stepper.gameObject().SetActive(false);
    // A refused start gives back a handle that tests as false.
    EXPECT_FALSE(stepper.StartRoutine(stepper.Counting(1)));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'S' is inactive!"));
}
