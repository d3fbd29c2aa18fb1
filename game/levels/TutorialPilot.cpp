/*
 * Plays the running tutorial by writing to the scripted input. DriveTutorial finds the tutorial
 * and its pilot, then Drive reads the current step and sets the sticks or taps a button. Steps
 * advance in Tutorial itself; the pilot just looks again on the next call. Its timers grow by one
 * frame's delta time per call, so a second call in a frame would make them run fast.
 */
#include "game/levels/TutorialPilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/levels/Tutorial.h"

namespace {

void Centre(engine::ScriptedInput& input, const char* horizontal, const char* vertical) {
    input.SetAxis(horizontal, 0.0f);
    input.SetAxis(vertical, 0.0f);
}

// The robot's sticks read a world direction (x, z) as horizontal = z and vertical = -x, for moving and aiming
// alike.
void Stick(engine::ScriptedInput& input, const char* horizontal, const char* vertical, float dx, float dz) {
    const float length = std::sqrt(dx * dx + dz * dz);
    // Too short a direction centres the stick, which also avoids dividing by zero. Otherwise the
    // deflection is full: (3, 4) has length 5 and gives horizontal 0.8 and vertical -0.6.
    if (length <= 1e-4f) return Centre(input, horizontal, vertical);
    input.SetAxis(horizontal, dz / length);
    input.SetAxis(vertical, -dx / length);
}

} // namespace

bool TutorialPilot::DriveTutorial(engine::Engine& world, const engine::Transform& robot, engine::ScriptedInput& input) {
    Tutorial* tutorial = world.FindComponent<Tutorial>();
    if (!tutorial) return false;
    TutorialPilot* pilot = tutorial->GetComponent<TutorialPilot>();
    if (!pilot) pilot = &tutorial->gameObject().AddComponent<TutorialPilot>();
    pilot->Drive(*tutorial, robot, input);
    return true;
}

void TutorialPilot::Drive(const Tutorial& tutorial, const engine::Transform& robot, engine::ScriptedInput& input) {
    const float dt = engine::Time::deltaTime();
    sincePress += dt;
    if (tutorial.IsDone()) {
        Centre(input, "Horizontal", "Vertical");
        Centre(input, "Look Horizontal", "Look Vertical");
        doneTime += dt;
        if (pressNextLevel && !clickedNext && doneTime >= nextLevelDelay && tutorial.nextLevelButton)
            if (auto* button = tutorial.nextLevelButton->GetComponent<engine::Button>()) {
                // Set before the click, so the button is clicked once however often Drive runs
                // afterwards.
                clickedNext = true;
                button->Click();
            }
        return;
    }
    const Tutorial::TutorialData& step = tutorial.currTutorialData;
    if (step.tutorialType == Tutorial::TutorialType::InputAction) {
        Centre(input, "Horizontal", "Vertical");
        if (!tutorial.checkingInput) return;
        // The wait applies to repeats within one step: a press not taken is tried again after 0.6
        // seconds, while a new step is pressed at once.
        if (pressedStep == tutorial.currTutorialIndex && sincePress < PRESS_INTERVAL) return;
        input.TapButton(step.inputType == Tutorial::InputType::Jump ? "Jump" : "Toggle Ball Mode");
        pressedStep = tutorial.currTutorialIndex;
        sincePress = 0.0f;
        return;
    }
    engine::GameObject* box = tutorial.ShownBox();
    if (!box) {
        Centre(input, "Horizontal", "Vertical");
        return;
    }
    const engine::Vec3 to = box->transform().position() - robot.position();
    if (step.tutorialType == Tutorial::TutorialType::PlayerTrigger) {
        // Compares squares to save the root (0.3 becomes 0.09) and leaves out height, so a place
        // above or below the robot still counts as reached.
        if (to.x * to.x + to.z * to.z < ARRIVED_DISTANCE * ARRIVED_DISTANCE)
            Centre(input, "Horizontal", "Vertical");
        else
            Stick(input, "Horizontal", "Vertical", to.x, to.z);
    } else {
        // Stand still and let the guns fire where the robot faces.
        Centre(input, "Horizontal", "Vertical");
        Stick(input, "Look Horizontal", "Look Vertical", to.x, to.z);
    }
}
