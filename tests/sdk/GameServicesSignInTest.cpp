/*
 * Covers signing in through the game services: which status comes back, when it comes and on which
 * thread, and what the player's id does across sign-out and a new run. Fault texts given to
 * ApplyFaults choose the outcome or the delay, and must be applied before the call they are to
 * affect. Authenticate reports twice, first by its return value on whether the sign-in started and
 * later, if it did, through the callback. The parameterized tests take one table row per case.
 */
#include <optional>
#include <thread>

#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

struct SignInCase {
    const char* name;
    const char* faults;
    bool starts;
    // Empty exactly when starts is false. The test reads the answer without a check once it is
    // past the early return, so a row that starts must have one.
    std::optional<SignInStatus> answer;
};

class SignInOutcomes : public SdkTest, public ::testing::WithParamInterface<SignInCase> {};

} // namespace

TEST_P(SignInOutcomes, AnswerLaterOnTheMainThreadAsConfigured) {
    const SignInCase& c = GetParam();
    ASSERT_TRUE(services->ApplyFaults(c.faults).empty());
    ASSERT_TRUE(games().Activate({}).ok());
    std::optional<SignInStatus> status;
    std::thread::id thread;
    const Outcome started = games().Authenticate([&](SignInStatus s) {
        status = s;
        // Noted inside the callback so that it can be compared with the test's own thread
        // afterwards.
        thread = std::this_thread::get_id();
    });
    ASSERT_EQ(started.ok(), c.starts);
    if (!c.starts) {
        EXPECT_FALSE(started.message().empty());
        // Two seconds of frames give a stray answer time to show up.
        tw.Simulate(2.0f);
        EXPECT_FALSE(status.has_value()) << "a sign-in that did not start never answers";
        return;
    }
    EXPECT_FALSE(status.has_value()) << "the answer never comes inside the call";
    ASSERT_TRUE(StepUntil([&] { return status.has_value(); }, 3.0f));
    EXPECT_EQ(*status, *c.answer);
    EXPECT_EQ(thread, std::this_thread::get_id());
    // A cancelled or failed sign-in must leave no trace of a session: not authenticated, and an
    // empty player id.
    EXPECT_EQ(games().IsAuthenticated(), *c.answer == SignInStatus::Success);
    EXPECT_EQ(games().LocalPlayerId().empty(), *c.answer != SignInStatus::Success);
}

INSTANTIATE_TEST_SUITE_P(Faults, SignInOutcomes,
                         ::testing::Values(SignInCase{"Accepted", "", true, SignInStatus::Success},
                                           SignInCase{"Cancelled", "gpgs=cancel-signin", true, SignInStatus::Canceled},
                                           SignInCase{"Failed", "gpgs=fail-signin", true, SignInStatus::Failed},
                                           SignInCase{"CannotStart", "gpgs=error-signin", false, std::nullopt}),
                         sdktest::CaseName());

struct SignInDelayCase {
    const char* name;
    const char* faults;
    float seconds; // real time before the answer
};

class SignInDelays : public SdkTest, public ::testing::WithParamInterface<SignInDelayCase> {};

TEST_P(SignInDelays, TheLocalProfileAnswersAtTheNextFrameUnlessTheSignInIsSlow) {
    const SignInDelayCase& c = GetParam();
    ASSERT_TRUE(services->ApplyFaults(c.faults).empty());
    ASSERT_TRUE(games().Activate({}).ok());
    std::optional<SignInStatus> status;
    ASSERT_TRUE(games().Authenticate([&](SignInStatus s) { status = s; }).ok());
    EXPECT_FALSE(status.has_value()) << "the answer never comes inside the call";
    // For the 3 second case the world runs to 2.9 s with no answer, then to 3.1 s, by which time
    // it must have come. A case with 0 seconds gets a single frame instead.
    if (c.seconds > 0.0f) {
        tw.Simulate(c.seconds - 0.1f);
        EXPECT_FALSE(status.has_value()) << "answered before its time";
        tw.Simulate(0.2f);
    } else {
        tw.Step();
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, SignInStatus::Success);
}

// The plain late-signin fault takes half a second; a number after the colon sets the delay in
// seconds.
INSTANTIATE_TEST_SUITE_P(Faults, SignInDelays,
                         ::testing::Values(SignInDelayCase{"AtOnce", "", 0.0f},
                                           SignInDelayCase{"LikeADialog", "gpgs=late-signin", 0.5f},
                                           SignInDelayCase{"Slow", "gpgs=late-signin:3", 3.0f}),
                         sdktest::CaseName());

TEST_F(SdkTest, SetUpFailureRefusesActivationAndSignIn) {
    services->ApplyFaults("gpgs=fail-setup");
    const Outcome activated = games().Activate({});
    EXPECT_FALSE(activated.ok());
    EXPECT_FALSE(activated.message().empty());
    EXPECT_FALSE(games().IsActivated());
    // With activation refused, the sign-in is turned down by its return value, so the empty
    // callback is there just to fill the argument.
    EXPECT_FALSE(games().Authenticate([](SignInStatus) {}).ok());
}

TEST_F(SdkTest, ThePlayerStaysTheSameAcrossRunsAndSignOutEndsTheSession) {
    SignIn();
    const std::string id = games().LocalPlayerId();
    EXPECT_EQ(id.front(), 'g');
    EXPECT_EQ(games().LocalPlayerName(), "Player");
    games().SignOut();
    EXPECT_FALSE(games().IsAuthenticated());
    EXPECT_TRUE(games().LocalPlayerId().empty());

    Restart();
    EXPECT_FALSE(games().IsAuthenticated()) << "a new run starts signed out";
    SignIn();
    // The id was empty after the sign-out, so getting the same one back shows that it was stored
    // and not made anew for each session.
    EXPECT_EQ(games().LocalPlayerId(), id);
}

TEST_F(SdkTest, SigningInWhileSignedInAnswersSuccessAtOnce) {
    SignIn();
    std::optional<SignInStatus> status;
    // No fault is set, so a single frame is enough for the answer to arrive.
    games().Authenticate([&](SignInStatus s) { status = s; });
    tw.Step();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, SignInStatus::Success);
}
