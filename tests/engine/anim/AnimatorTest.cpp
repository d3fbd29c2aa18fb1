/*
 * Drives Animator components through small controllers built in code and checks the states they
 * reach, the triggers they use up, the clip events they send and the parts they move. The usual
 * path is to take an animator from Make, set parameters, advance the world, then read the animator
 * and the probe that sits on the same object. Parameters act on the state at the next step, so the
 * order of set, step and expect matters.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationModule.h"
#include "engine/anim/Animator.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Ids come from the names alone, so each string has to match the spelling given to AddParameter;
// an id without a parameter is refused with a warning.
const int HIT = Animator::StringToHash("Hit");
const int SPEED = Animator::StringToHash("Speed");
const int ALERT = Animator::StringToHash("InAlertRange");
const int DIE = Animator::StringToHash("Die");

// Records the named events an object receives and the game time at which each arrived.
class EventProbe : public Component {
  public:
    // Stores the event before acting on disableOnEvent, so the event that switches the animator
    // off is itself in the list.
    bool OnNamedEvent(std::string_view name) override {
        names.emplace_back(name);
        times.push_back(engine().time());
        if (disableOnEvent) GetComponent<Animator>()->SetEnabled(false);
        return true;
    }
    std::vector<std::string> names;
    std::vector<double> times;
    bool disableOnEvent = false;
};

class AnimatorTest : public ::testing::Test {
  protected:
    explicit AnimatorTest(EngineConfig config = {}) : tw(config) { tw->AddModule(&anim); }
    ~AnimatorTest() override { tw->RemoveModule(&anim); }

    // Adds the probe ahead of the animator, so it is in place for the first event. The probe
    // member follows the latest call.
    Animator& Make(std::shared_ptr<AnimatorController> c, const char* name = "Robot") {
        GameObject& o = tw->CreateObject(name);
        probe = &o.AddComponent<EventProbe>();
        return o.AddComponent<Animator>(std::move(c));
    }

    // Idle, Walk (Speed > 0.1, back below 0.1), Alert (InAlertRange), Hit (any state, trigger, may restart),
    // Death (any state on Die, a clip that does not loop) and Attack (back to Idle at its end).
    static std::shared_ptr<AnimatorController> Enemy() {
        // The first state added is the one entered at the start, as no SetDefaultState is called
        // here. Hit and Death have no exits of their own, so they hold until an any-state
        // transition, Play or a reset.
        auto c = std::make_shared<AnimatorController>("Enemy");
        c->AddParameter("Speed", AnimatorParameterType::Float);
        c->AddParameter("InAlertRange", AnimatorParameterType::Bool);
        c->AddParameter("Hit", AnimatorParameterType::Trigger);
        c->AddParameter("Die", AnimatorParameterType::Trigger);
        c->AddState("Idle", AnimationClip{"Idle", 1.0f, true});
        c->AddState("Walk", AnimationClip{"Walk", 1.0f, true});
        c->AddState("Alert", AnimationClip{"Alert", 1.0f, true});
        c->AddState("Hit", AnimationClip{"Hit", 1.0f, true});
        c->AddState("Death", AnimationClip{"Death", 0.5f, false});
        c->AddState("Attack", AnimationClip{"Attack", 0.5f, false});
        c->AddTransition("Idle", "Walk").When("Speed", AnimatorConditionMode::Greater, 0.1f);
        c->AddTransition("Walk", "Idle").When("Speed", AnimatorConditionMode::Less, 0.1f);
        c->AddTransition("Idle", "Alert").When("InAlertRange");
        c->AddTransition("Alert", "Idle").When("InAlertRange", AnimatorConditionMode::IfNot);
        c->AddTransition("Attack", "Idle").WithExitTime(1.0f);
        c->AddAnyStateTransition("Hit").When("Hit").AllowSelf();
        c->AddAnyStateTransition("Death").When("Die");
        return c;
    }

    // Declared ahead of tw, so it is destroyed after the world; the destructor body runs before
    // both and takes the module out while the two still exist.
    AnimationModule anim;
    voltrun::TestWorld tw;
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& a = Make(Enemy());
    tw.Step();
    const int before = a.stateChanges();
    a.SetTrigger(HIT);
    // Ten frames at 1/60 s are about 0.17 s. A trigger left set would satisfy the self-restarting
    // transition again in each of them, where one change is expected.
    tw.Step(10);
    EXPECT_EQ(a.currentStateName(), "Hit");
    EXPECT_EQ(a.stateChanges(), before + 1) << "a self-restarting any-state transition fired more than once";
    EXPECT_FALSE(a.GetBool(HIT));
    a.SetTrigger(HIT);
    tw.Step(10);
    EXPECT_EQ(a.stateChanges(), before + 2);
}

TEST_F(AnimatorTest, TriggerWaitsWhileNoTransitionCanUseIt) {
    auto c = std::make_shared<AnimatorController>("Waiting");
    c->AddParameter("Ready", AnimatorParameterType::Bool);
    c->AddParameter("Die", AnimatorParameterType::Trigger);
    c->AddState("Idle");
    c->AddState("Death");
    // Both conditions must hold. Die alone therefore stays set through the five steps, and once
    // Ready is true a single step takes the transition and clears Die.
    c->AddTransition("Idle", "Death").When("Ready").When("Die");
    Animator& a = Make(c);
    a.SetTrigger(DIE);
    tw.Step(5);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool(DIE));
    a.SetBool("Ready", true);
    tw.Step();
    EXPECT_EQ(a.currentStateName(), "Death");
    EXPECT_FALSE(a.GetBool(DIE));
}

TEST_F(AnimatorTest, TransitionsFollowBoolAndFloatConditions) {
    Animator& a = Make(Enemy());
    struct Step {
        float speed;
        bool alert;
        const char* state;
    };
    // Each row is one frame and starts from the state the row before left, so the order matters.
    // In the second row 0.05 does not exceed 0.1 and Idle stays; in the fourth Walk ignores the
    // alert because its own exit tests Speed.
    const Step steps[] = {
        {0.0f, false, "Idle"}, {0.05f, false, "Idle"}, {0.5f, false, "Walk"},
        {0.5f, true, "Walk"},  {0.0f, true, "Idle"}, // Walk -> Idle on speed; Idle -> Alert waits for the next update
        {0.0f, true, "Alert"}, {0.0f, false, "Idle"},
    };
    for (const Step& s : steps) {
        a.SetFloat(SPEED, s.speed);
        a.SetBool(ALERT, s.alert);
        tw.Step();
        EXPECT_EQ(a.currentStateName(), s.state) << "speed " << s.speed << " alert " << s.alert;
    }
}

TEST_F(AnimatorTest, ExitTimeEndsAClipThatDoesNotLoop) {
    Animator& a = Make(Enemy());
    a.Play("Attack");
    // 0.45 s of a 0.5 s clip is 0.9 of its length; the tolerance of 0.05 is 0.025 s, one and a
    // half frames. A further 0.1 s passes the exit time of 1.0.
    tw.Simulate(0.45f);
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_NEAR(a.normalizedTime(), 0.9f, 0.05f);
    tw.Simulate(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipEventFiresOncePerLoopAtItsTime) {
    auto c = std::make_shared<AnimatorController>("Attacker");
    AnimationClip attack{"Attack", 1.0f, true};
    attack.AddEvent(0.25f, "DealMeleeDamage");
    c->AddState("Attack", attack);
    Make(c);
    // In 3.1 s the event is due at 0.25, 1.25 and 2.25 s; a fourth would come at 3.25 s.
    tw.Simulate(3.1f);
    ASSERT_EQ(probe->times.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(probe->names[k], "DealMeleeDamage");
        // Seen by the first update at or after 0.25 + k seconds into the state (entered in the first frame).
        EXPECT_NEAR(probe->times[k], 0.25 + static_cast<double>(k) + 1.0 / 60.0, 1.0 / 60.0 + 1e-4) << k;
    }
}

TEST_F(AnimatorTest, EventsOfAClipThatDoesNotLoopFireOnceEvenAtItsEnd) {
    auto c = std::make_shared<AnimatorController>("Dying");
    AnimationClip death{"Death", 0.5f, false};
    // The events sit on both edges of the clip, where a range check that leaves out either edge
    // would lose one. The run lasts four clip lengths, so a repeat would show.
    death.AddEvent(0.0f, "Start").AddEvent(0.5f, "End");
    c->AddState("Death", death);
    Make(c);
    tw.Simulate(2.0f);
    EXPECT_EQ(probe->names, (std::vector<std::string>{"Start", "End"}));
}

TEST_F(AnimatorTest, HandlerThatDisablesTheAnimatorStopsTheRestOfTheClip) {
    auto c = std::make_shared<AnimatorController>("Short");
    // At 0.01 s the clip is shorter than a frame of about 0.0167 s, so both events are due in one
    // update. Second has to be dropped within that same pass, not just from the next frame on.
    AnimationClip clip{"Burst", 0.01f, true};
    clip.AddEvent(0.0f, "First").AddEvent(0.005f, "Second");
    c->AddState("Burst", clip);
    Animator& a = Make(c);
    probe->disableOnEvent = true;
    tw.Step(3);
    EXPECT_EQ(probe->names, (std::vector<std::string>{"First"}));
    EXPECT_EQ(anim.count(), 0);
    EXPECT_FALSE(a.enabled());
}

// One run of a looping clip. The expected events are the total time divided by the clip length, as
// in 4 x 0.25 / 0.1 = 10.
struct LongFrameCase {
    const char* name;
    float frameTime;
    float clipLength;
    int frames;
    std::size_t events;
};

class AnimatorLongFrames : public ::testing::TestWithParam<LongFrameCase> {};

TEST_P(AnimatorLongFrames, EveryLoopPassedInOneFrameFiresItsEvent) {
    const LongFrameCase p = GetParam();
    AnimationModule anim;
    EngineConfig config;
    config.fixedFrameTime = p.frameTime;
    voltrun::TestWorld tw(config);
    tw->AddModule(&anim);
    auto c = std::make_shared<AnimatorController>("Spin");
    AnimationClip clip{"Spin", p.clipLength, true};
    // The runs end on a loop edge, half a clip away from this event, so rounding in the summed
    // frame times does not change the count.
    clip.AddEvent(p.clipLength * 0.5f, "Tick");
    c->AddState("Spin", clip);
    GameObject& o = tw->CreateObject("Top");
    auto& probe = o.AddComponent<EventProbe>();
    o.AddComponent<Animator>(c);
    tw.Step(p.frames);
    EXPECT_EQ(probe.names.size(), p.events);
    tw->RemoveModule(&anim);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorLongFrames,
                         ::testing::Values(LongFrameCase{"TwoAndAHalfLoopsAFrame", 0.25f, 0.1f, 4, 10},
                                           LongFrameCase{"ExactlyOnePass", 1.0f / 60.0f, 1.0f, 60, 1},
                                           LongFrameCase{"SixLoopsAFrame", 0.3f, 0.05f, 2, 12}),
                         [](const ::testing::TestParamInfo<LongFrameCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TimeScaleZeroFreezesPlaybackEventsAndTransitions) {
    auto c = Enemy();
    AnimationClip idle{"Idle", 1.0f, true};
    idle.AddEvent(0.5f, "Blink");
    c->AddState("Blinking", idle);
    c->SetDefaultState("Blinking");
    c->AddTransition("Blinking", "Walk").When("Speed", AnimatorConditionMode::Greater, 0.1f);
    Animator& a = Make(c);
    // Stops at 0.3 s, ahead of Blink at 0.5 s. The 120 frozen steps would be 2 s at normal speed,
    // enough to send it.
    tw.Simulate(0.3f);
    const float frozen = a.normalizedTime();
    tw->SetTimeScale(0.0f);
    a.SetFloat(SPEED, 1.0f);
    tw.Step(120);
    EXPECT_EQ(a.currentStateName(), "Blinking");
    EXPECT_FLOAT_EQ(a.normalizedTime(), frozen);
    EXPECT_TRUE(probe->names.empty());
    tw->SetTimeScale(1.0f);
    tw.Step();
    EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(AnimatorTest, DeactivationReturnsToTheDefaultStateForTheNextUse) {
    Animator& a = Make(Enemy());
    // Idle to Alert and the any-state Death are both open in the coming step; Death is expected,
    // so any-state transitions come before the state's own.
    a.SetBool(ALERT, true);
    a.SetTrigger(DIE);
    tw.Step();
    ASSERT_EQ(a.currentStateName(), "Death");
    // No step follows, so the reset has to be complete as soon as the object is active again. The
    // count of 1 at the end rules out a double registration.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool(ALERT));
    EXPECT_FALSE(a.GetBool(DIE));
    EXPECT_EQ(anim.count(), 1);
}

TEST_F(AnimatorTest, RebindDrivesPartsAddedAfterCreation) {
    auto c = std::make_shared<AnimatorController>("Robot");
    AnimationClip spin{"Spin", 1.0f, true};
    // The track finds its target by child names below the animator's object. Its keys take y from
    // 0 to 2 over 1 s, so y is 1 at half a second.
    spin.AddTrack(TransformTrack{
        "Body/Chamber", TransformProperty::LocalPosition, {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 2, 0)}}});
    c->AddState("Spin", spin);
    Animator& a = Make(c);
    GameObject& body = tw->CreateObject("Body", &a.transform());
    GameObject& chamber = tw->CreateObject("Chamber", &body.transform());
    tw.Simulate(0.5f);
    EXPECT_EQ(chamber.transform().localPosition(), Vec3(0.0f)) << "not bound before Rebind";
    // Looks the paths up again now that the children exist, and starts the clip over: with 0.5 s
    // already played, another 0.5 s would otherwise end at the loop edge and not at y = 1.
    a.Rebind();
    tw.Simulate(0.5f);
    EXPECT_NEAR(chamber.transform().localPosition().y, 1.0f, 0.05f);
    // A bound part that is destroyed is skipped, not touched.
    tw->Destroy(chamber);
    tw.Step(2);
    SUCCEED();
}

TEST_F(AnimatorTest, ParametersSetByNeighboursDuringATemplateBuildAreKept) {
    // Sets a parameter from its own enable step, which may run before the animator's creation step.
    struct Alerter : Component {
        void OnEnable() override { GetComponent<Animator>()->SetBool(ALERT, true); }
    };
    auto controller = Enemy();
    // Alerter is added first, yet its OnEnable looks up the Animator, so enabling has to wait
    // until the builder has added both.
    Template t{"Enemy", true, [controller](GameObject& root) {
                   root.AddComponent<Alerter>();
                   root.AddComponent<Animator>(controller);
               }};
    GameObject& o = tw->Instantiate(t);
    EXPECT_TRUE(o.GetComponent<Animator>()->GetBool(ALERT));
    tw.Step();
    EXPECT_EQ(o.GetComponent<Animator>()->currentStateName(), "Alert");
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndIgnored) {
    Animator& a = Make(Enemy());
    const int missing = Animator::StringToHash("Jumping");
    // Three writes to one unknown id, and the read after them, give a single warning in all.
    for (int i = 0; i < 3; ++i) a.SetBool(missing, true);
    EXPECT_FALSE(a.GetBool(missing));
    EXPECT_EQ(tw.log().CountLevel(LogLevel::Warning), 1);
    // The wrong type is refused as well.
    a.SetFloat(ALERT, 1.0f);
    EXPECT_EQ(tw.log().CountLevel(LogLevel::Warning), 2);
}

// An unknown state is refused at once by an exception, while When accepts an unknown parameter,
// which is reported when animators use the controller: once, though two share it.
TEST(AnimatorController, RejectsTransitionsToUnknownStatesAndReportsUnknownParameters) {
    voltrun::TestWorld tw;
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddState("Idle");
    EXPECT_THROW(c->AddTransition("Idle", "Run"), std::invalid_argument);
    EXPECT_THROW(c->AddState("Idle"), std::invalid_argument);
    c->AddState("Run");
    c->AddTransition("Idle", "Run").When("Running");
    tw->CreateObject("A").AddComponent<Animator>(c);
    tw->CreateObject("B").AddComponent<Animator>(c);
    EXPECT_EQ(
        tw.log().Count("Animator controller Broken: transition Idle -> Run tests a parameter that does not exist"), 1);
}

TEST(AnimatorHash, IsUsableAtCompileTimeAndStable) {
    static_assert(Animator::StringToHash("Die") == Animator::StringToHash(std::string_view("Die")));
    static_assert(Animator::StringToHash("InAlertRange") != Animator::StringToHash("InAttackRange"));
    // The literal is above the int maximum of 2147483647, so the cast wraps it to -2128831035.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

} // namespace
