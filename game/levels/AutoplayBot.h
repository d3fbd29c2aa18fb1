#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class ScriptedInput;
class Transform;
} // namespace engine

class EnemyTracker;
class LevelManagerBase;

namespace Shootables {
class Missile;
}

/// A simple player program for autoplay (the "bot" launch option): it drives the robot through scripted input
/// like a player holding the two sticks. It aims at the nearest living enemy (the guns fire by themselves in
/// battle form), backs away from walkers that come close, closes in on enemies that stand far off, circles
/// otherwise, steps out of the blast of missiles that have picked their target, and keeps off the walls. When
/// the level has ended it waits for the XP award to settle and ends the run.
class AutoplayBot : public engine::Component {
public:
    /// Walkers closer than this are backed away from. [units]
    float fleeDistance = 3.8f;
    /// Enemies farther than this are closed in on. [units]
    float approachDistance = 7.5f;
    /// Seconds of game time between the level's end and the end of the run (the XP award takes 2). [>= 0]
    float quitDelay = 3.0f;
    /// Whether the bot ends the run once the level is over.
    bool quitWhenOver = true;

    /// The move direction chosen in the last frame (world x and z; zero when standing).
    engine::Vec3 lastMove() const { return lastMove_; }

    void OnFirstFrame() override;
    void OnFrameStep() override;
    void OnDisable() override;

private:
    void Steer(engine::ScriptedInput& input);

    engine::Transform* robot_ = nullptr;
    LevelManagerBase* level_ = nullptr;
    std::vector<EnemyTracker*> trackers_;
    std::vector<Shootables::Missile*> missiles_;
    engine::Vec3 lastMove_{0.0f};
    float overTime_ = 0.0f;
    float circleSign_ = 1.0f;
    float circleTime_ = 0.0f;
};
