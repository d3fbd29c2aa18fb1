#pragma once
#include "engine/core/Component.h"

namespace engine {
class Engine;
class ScriptedInput;
class Transform;
} // namespace engine

class Tutorial;

/// Plays the tutorial through scripted input, as a player would: drives the robot onto the shown place, stands
/// and aims at the shown target until the guns' bolts hit it, presses the control an input step asks for, and
/// once the last step has begun, clicks the next-level button after a short look at the last instruction.
///
/// The autoplay bot hands the robot over with DriveTutorial while a tutorial runs; the pilot then sits on the
/// tutorial's object and goes with it.
class TutorialPilot : public engine::Component {
  public:
    /// Closer than this to a place's centre the robot stops steering. [units, > 0]
    static constexpr float ARRIVED_DISTANCE = 0.3f;
    /// Seconds of game time between two presses of a control the step has not taken yet (a jump in progress
    /// ignores the ball-form control). [> 0]
    static constexpr float PRESS_INTERVAL = 0.6f;

    /// Whether the pilot goes on to the next level when the tutorial is done.
    bool pressNextLevel = true;
    /// Seconds of game time from the last step's start to the click of the next-level button. [>= 0]
    float nextLevelDelay = 1.5f;

    /// Drives the robot through the live tutorial, if there is one (its pilot is made on the first call);
    /// returns false, touching nothing, when no tutorial runs.
    static bool DriveTutorial(engine::Engine& world, const engine::Transform& robot, engine::ScriptedInput& input);

    /// Sets this frame's controls for the tutorial's current step. Call once per frame step.
    void Drive(const Tutorial& tutorial, const engine::Transform& robot, engine::ScriptedInput& input);

  private:
    int pressedStep = -1;
    float sincePress = 0.0f;
    float doneTime = 0.0f;
    bool clickedNext = false;
};
