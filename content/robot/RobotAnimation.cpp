/*
 * Describes the robot's movement as whole poses and turns them into clips and a state machine. A
 * pose function fills a Pose, Clip() spreads each timed Pose over eleven transform tracks, and
 * Build() gives the clips to the controller's states and links these with transitions. As each
 * clip goes through Clip(), all of them animate the same properties. The track paths must match
 * the node names that BuildModel in RobotContent.cpp gives the model.
 */
#include "content/robot/RobotAnimation.h"

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/MathUtil.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::TransformProperty;
using engine::TransformTrack;
using engine::Vec3;

const char* const ROOT = "Ball/Armature/B_Root";
const char* const BODY = "Ball/Armature/B_Root/B_Body";

/// Every animated value of one moment of the robot.
struct Pose {
    // The defaults are the ball form and repeat the scales and leg positions that BuildModel gives
    // the nodes, so a change to one belongs in the other too.
    float shell = 1.0f;
    float body = 0.72f;
    float bodyHeight = 0.0f;
    float legs = 0.2f;
    float legSpread = 0.15f;
    float legHeight = -0.05f;
    float leftSwing = 0.0f;
    float rightSwing = 0.0f;
    Vec3 rootPosition{0.0f};
    Vec3 rootTilt{0.0f};
};

Pose BallPose() { return {}; }

Pose BattlePose() {
    Pose p;
    // A shell scaled to nothing is gone from view without a degenerate transform.
    p.shell = 0.001f;
    p.body = 1.0f;
    p.bodyHeight = 0.06f;
    p.legs = 1.0f;
    p.legSpread = 0.18f;
    p.legHeight = -0.12f;
    return p;
}

Pose DeadPose() {
    // Starting from the standing form keeps the shell hidden and the legs out while the tilt and
    // the lowered root topple the robot.
    Pose p = BattlePose();
    p.rootTilt = Vec3(0.0f, 0.0f, 75.0f);
    p.rootPosition = Vec3(0.0f, -0.22f, 0.0f);
    p.leftSwing = 70.0f;
    p.rightSwing = 50.0f;
    return p;
}

TransformTrack Track(const char* path, TransformProperty property) {
    TransformTrack t;
    t.path = path;
    t.property = property;
    return t;
}

// A clip whose tracks run through the given poses at the given times.
AnimationClip Clip(const char* name, float length, bool looping, const std::vector<std::pair<float, Pose>>& keys) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.isLooping = looping;
    TransformTrack shell = Track("Ball/Armature/B_Root/Shell", TransformProperty::LocalScale);
    TransformTrack bodyScale = Track(BODY, TransformProperty::LocalScale);
    TransformTrack bodyPos = Track(BODY, TransformProperty::LocalPosition);
    TransformTrack rootPos = Track(ROOT, TransformProperty::LocalPosition);
    TransformTrack rootRot = Track(ROOT, TransformProperty::LocalEulerAngles);
    TransformTrack legs[2] = {Track(RobotAnimation::LEFT_LEG_PATH, TransformProperty::LocalScale),
                              Track(RobotAnimation::RIGHT_LEG_PATH, TransformProperty::LocalScale)};
    TransformTrack legPos[2] = {Track(RobotAnimation::LEFT_LEG_PATH, TransformProperty::LocalPosition),
                                Track(RobotAnimation::RIGHT_LEG_PATH, TransformProperty::LocalPosition)};
    TransformTrack legRot[2] = {Track(RobotAnimation::LEFT_LEG_PATH, TransformProperty::LocalEulerAngles),
                                Track(RobotAnimation::RIGHT_LEG_PATH, TransformProperty::LocalEulerAngles)};
    // One pass adds a key to each track at the same time. Keys are stored in the order given,
    // without sorting.
    for (const auto& [time, p] : keys) {
        shell.keys.push_back({time, Vec3(p.shell)});
        bodyScale.keys.push_back({time, Vec3(p.body)});
        bodyPos.keys.push_back({time, Vec3(0.0f, p.bodyHeight, 0.0f)});
        rootPos.keys.push_back({time, p.rootPosition});
        rootRot.keys.push_back({time, p.rootTilt});
        for (int side = 0; side < 2; ++side) {
            // The left leg takes the negative x: a spread of 0.18 puts the legs at -0.18 and 0.18.
            const float x = side == 0 ? -p.legSpread : p.legSpread;
            legs[side].keys.push_back({time, Vec3(p.legs)});
            legPos[side].keys.push_back({time, Vec3(x, p.legHeight, 0.0f)});
            legRot[side].keys.push_back({time, Vec3(side == 0 ? p.leftSwing : p.rightSwing, 0.0f, 0.0f)});
        }
    }
    // Going through pointers lets each track be moved into the clip, where a braced list of the
    // tracks themselves would copy them. The locals are moved from afterwards and must not be read
    // again.
    for (TransformTrack* t : {&shell, &bodyScale, &bodyPos, &rootPos, &rootRot, &legs[0], &legs[1], &legPos[0],
                              &legPos[1], &legRot[0], &legRot[1]})
        clip.AddTrack(std::move(*t));
    return clip;
}

AnimationClip WalkClip() {
    Pose a = BattlePose();
    a.leftSwing = 28.0f;
    a.rightSwing = -28.0f;
    Pose mid = BattlePose();
    mid.bodyHeight = 0.09f;
    Pose b = BattlePose();
    b.leftSwing = -28.0f;
    b.rightSwing = 28.0f;
    // The legs swap sides at 0.25 and the first pose returns at 0.5, so the loop closes without a
    // jump. The middle pose has both legs straight and the body at 0.09 instead of 0.06, which
    // lifts the body twice in each cycle.
    return Clip("Walk", 0.5f, true, {{0.0f, a}, {0.125f, mid}, {0.25f, b}, {0.375f, mid}, {0.5f, a}});
}

} // namespace

std::shared_ptr<const engine::AnimatorController> RobotAnimation::Build() {
    auto c = std::make_shared<engine::AnimatorController>("Robot");
    // A start value of 1 keeps the default state in place, since Ball leaves for Unfold when
    // BallMode is off.
    c->AddParameter("BallMode", AnimatorParameterType::Bool, 1.0f);
    c->AddParameter("InputX", AnimatorParameterType::Float);
    c->AddParameter("InputY", AnimatorParameterType::Float);
    c->AddParameter("Walking", AnimatorParameterType::Bool);
    c->AddParameter("IsJumping", AnimatorParameterType::Bool);
    c->AddParameter("Death", AnimatorParameterType::Trigger);

    // A single key holds one pose for the whole clip. Battle and Jump do the same, and Jump uses
    // the ball pose, so the robot jumps tucked in.
    c->AddState("Ball", Clip("Ball", 1.0f, true, {{0.0f, BallPose()}}));
    c->AddState("Unfold", Clip("Unfold", 0.2f, false, {{0.0f, BallPose()}, {0.2f, BattlePose()}}));
    c->AddState("Battle", Clip("Battle", 1.0f, true, {{0.0f, BattlePose()}}));
    c->AddState("Walk", WalkClip());
    c->AddState("Fold", Clip("Fold", 0.2f, false, {{0.0f, BattlePose()}, {0.2f, BallPose()}}));
    c->AddState("Jump", Clip("Jump", 1.0f, true, {{0.0f, BallPose()}}));
    c->AddState("Dead", Clip("Dead", 0.4f, false, {{0.0f, BattlePose()}, {0.4f, DeadPose()}}));

    // Death can strike in any state, and no transition leads out of Dead.
    c->AddAnyStateTransition("Dead").When("Death");
    c->AddTransition("Ball", "Jump").When("IsJumping");
    c->AddTransition("Ball", "Unfold").When("BallMode", AnimatorConditionMode::IfNot);
    c->AddTransition("Unfold", "Jump").When("IsJumping");
    c->AddTransition("Unfold", "Fold").When("BallMode");
    // No parameter drives this step: the unfold goes on to Battle by exit time, while BallMode
    // switched on midway turns it to Fold. Fold mirrors this towards Ball.
    c->AddTransition("Unfold", "Battle").WithExitTime(1.0f);
    c->AddTransition("Battle", "Jump").When("IsJumping");
    c->AddTransition("Battle", "Fold").When("BallMode");
    c->AddTransition("Battle", "Walk").When("Walking");
    c->AddTransition("Walk", "Jump").When("IsJumping");
    c->AddTransition("Walk", "Fold").When("BallMode");
    c->AddTransition("Walk", "Battle").When("Walking", AnimatorConditionMode::IfNot);
    c->AddTransition("Fold", "Jump").When("IsJumping");
    c->AddTransition("Fold", "Unfold").When("BallMode", AnimatorConditionMode::IfNot);
    c->AddTransition("Fold", "Ball").WithExitTime(1.0f);
    // The two ways out of Jump differ only in BallMode, so a landing leads to one of them: Unfold
    // with BallMode off, Ball with it on.
    c->AddTransition("Jump", "Unfold")
        .When("IsJumping", AnimatorConditionMode::IfNot)
        .When("BallMode", AnimatorConditionMode::IfNot);
    c->AddTransition("Jump", "Ball").When("IsJumping", AnimatorConditionMode::IfNot).When("BallMode");
    c->SetDefaultState("Ball");
    return c;
}

} // namespace content
