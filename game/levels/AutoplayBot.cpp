#include "game/levels/AutoplayBot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/EnemyTracker.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/TutorialPilot.h"
#include "game/weapons/Missile.h"

namespace {

bool IsWalker(ZombieType type) { return type == ZombieType::Creeper || type == ZombieType::Chaser; }

// The sticks map world directions as the robot's states read them: "Horizontal" moves along +Z, "Vertical"
// along -X; the look sticks the same way.
void Stick(engine::ScriptedInput& input, const char* horizontal, const char* vertical, const engine::Vec3& dir) {
    input.SetAxis(horizontal, dir.z);
    input.SetAxis(vertical, -dir.x);
}

} // namespace

void AutoplayBot::OnFirstFrame() {
    trackers_.reserve(512);
    missiles_.reserve(128);
    engine::Log("Autoplay bot is driving the robot");
}

void AutoplayBot::OnDisable() {
    if (auto* input = engine().GetModule<engine::InputModule>()) input->scripted().Clear();
}

void AutoplayBot::OnFrameStep() {
    auto* inputModule = engine().GetModule<engine::InputModule>();
    if (!inputModule) return;
    engine::ScriptedInput& input = inputModule->scripted();
    if (!robot_) {
        if (engine::GameObject* player = engine().FindWithTag("Player")) robot_ = &player->transform();
    }
    if (!level_) {
        if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
            level_ = object->GetComponent<LevelManagerBase>();
    }
    if (!robot_ || !level_) return;

    if (level_->IsGameOver()) {
        input.Clear();
        lastMove_ = engine::Vec3(0.0f);
        overTime_ += engine::Time::deltaTime();
        // Leave as a player closing the game would, so that the quit handlers save the progress.
        if (quitWhenOver && overTime_ >= quitDelay && !engine().quitRequested()) engine().AppQuit();
        return;
    }
    if (level_->IsCountingDown()) return;
    // During the tutorial the pilot plays its steps instead of hunting enemies.
    if (robot_ && TutorialPilot::DriveTutorial(engine(), *robot_, input)) return;
    Steer(input);
}

void AutoplayBot::Steer(engine::ScriptedInput& input) {
    const engine::Vec3 me = robot_->position();
    trackers_.clear();
    engine().FindComponents<EnemyTracker>(trackers_);

    const EnemyTracker* nearest = nullptr;
    float nearestDistance = 1e9f;
    float bestPriority = 1e9f;
    engine::Vec3 flee(0.0f);
    for (const EnemyTracker* tracker : trackers_) {
        const engine::GameObject& enemy = tracker->gameObject();
        // A dying enemy has left physics; it is no target any more.
        const engine::Rigidbody* body = enemy.GetComponent<engine::Rigidbody>();
        if (body && !body->detectCollisions()) continue;
        engine::Vec3 offset = enemy.transform().position() - me;
        offset.y = 0.0f;
        const float distance = engine::Math::Magnitude(offset);
        // Walkers that close in come first; otherwise the ones that stand and shoot or summon, which never come
        // to the robot and would keep a level going for ever.
        const bool walker = IsWalker(tracker->zombieType);
        const float priority = distance + (walker ? (distance < 3.0f ? -6.0f : 6.0f) : 0.0f);
        if (priority < bestPriority) {
            bestPriority = priority;
            nearestDistance = distance;
            nearest = tracker;
        }
        if (IsWalker(tracker->zombieType) && distance < fleeDistance && distance > 1e-3f)
            flee -= offset * ((fleeDistance - distance) / (distance * fleeDistance));
    }

    engine::Vec3 move(0.0f);
    if (nearest) {
        engine::Vec3 toTarget = nearest->gameObject().transform().position() - me;
        toTarget.y = 0.0f;
        const engine::Vec3 aim = engine::Math::Normalized(toTarget);
        Stick(input, "Look Horizontal", "Look Vertical", aim);
        circleTime_ += engine::Time::deltaTime();
        if (circleTime_ > 2.5f) {
            circleTime_ = 0.0f;
            circleSign_ = -circleSign_;
        }
        const engine::Vec3 around(-aim.z * circleSign_, 0.0f, aim.x * circleSign_);
        if (engine::Math::SqrMagnitude(flee) > 1e-6f)
            move = engine::Math::Normalized(flee) * 1.0f + around * 0.6f;
        else if (nearestDistance > approachDistance)
            move = aim + around * 0.3f;
        else
            move = around * 0.8f + aim * (nearestDistance > approachDistance * 0.6f ? 0.3f : -0.2f);
    } else {
        Stick(input, "Look Horizontal", "Look Vertical", engine::Vec3(0.0f));
    }

    // Out of the blast of every missile that has fixed its target point.
    missiles_.clear();
    engine().FindComponents<Shootables::Missile>(missiles_);
    for (const Shootables::Missile* missile : missiles_) {
        if (!missile->canSeekTarget || missile->hitGround) continue;
        engine::Vec3 away = me - missile->currTargetPos;
        away.y = 0.0f;
        const float distance = engine::Math::Magnitude(away);
        if (distance < 4.0f) move += (distance > 1e-3f ? away / distance : engine::Vec3(1.0f, 0.0f, 0.0f)) * 3.0f;
    }

    // Keep off the walls: the arenas are centred on the origin.
    const float fromCentre = std::sqrt(me.x * me.x + me.z * me.z);
    if (fromCentre > 8.0f) move -= engine::Vec3(me.x, 0.0f, me.z) * ((fromCentre - 8.0f) / (fromCentre * 3.0f));

    move.y = 0.0f;
    if (engine::Math::Magnitude(move) > 1.0f) move = engine::Math::Normalized(move);
    if (engine::Math::Magnitude(move) < 0.15f) move = engine::Vec3(0.0f);
    lastMove_ = move;
    Stick(input, "Horizontal", "Vertical", move);
}
