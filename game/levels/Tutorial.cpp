/*
 * Runs a list of instruction steps as a small state machine. The first frame hooks up the buttons,
 * hides the boxes and enters step 0. From then on polled controls, on-screen clicks and trigger
 * contacts all lead to CompleteAction, which either shows the step's next box or advances the
 * index and calls EnterStep. The handlers judge input against currTutorialData, the copy EnterStep
 * makes, so that copy, currBoxIndex and checkingInput must change together.
 */
#include "game/levels/Tutorial.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/LevelManagerBase.h"

namespace {
// Names of the controls polled through Input each frame step; the on-screen buttons are found by
// the separate tags in the header.
constexpr std::string_view TOGGLE_BALL_MODE = "Toggle Ball Mode";
constexpr std::string_view JUMP = "Jump";
} // namespace

// The step type is tested besides checkingInput because completing a last input step clears that
// flag while the step stays current, and currBoxIndex may still hold a value from an earlier
// trigger step.
engine::GameObject* Tutorial::ShownBox() const {
    if (!entered || checkingInput || currTutorialData.tutorialType == TutorialType::InputAction) return nullptr;
    const std::vector<engine::GameObject*>& boxes = currTutorialData.tutorialBoxes;
    if (currBoxIndex < 0 || currBoxIndex >= static_cast<int>(boxes.size())) return nullptr;
    return boxes[static_cast<std::size_t>(currBoxIndex)];
}

// With one step the index already equals the last, 0, before anything has run, so entered has to
// be tested too.
bool Tutorial::IsDone() const { return entered && currTutorialIndex == static_cast<int>(tutorialData.size()) - 1; }

void Tutorial::OnFirstFrame() {
    if (engine::Button* button = FindButton(JUMP_BUTTON_TAG)) {
        jumpListener = {button->gameObject().instanceId(), button->onClick.AddListener<&Tutorial::JumpPressed>(this)};
    }
    if (engine::Button* button = FindButton(TOGGLE_BALL_BUTTON_TAG)) {
        toggleBallListener = {button->gameObject().instanceId(),
                              button->onClick.AddListener<&Tutorial::ToggleBallPressed>(this)};
    }
    if (nextLevelButton) {
        // Must come before EnterStep, which shows the button again at once when the first step is
        // also the last.
        nextLevelButton->SetActive(false);
        if (auto* button = nextLevelButton->GetComponent<engine::Button>())
            nextLevelListener = {nextLevelButton->instanceId(),
                                 button->onClick.AddListener<&Tutorial::LoadNextLevel>(this)};
    }
    // The tutorial is not raced and has no enemies: the level's clock, with the medal times of the variant whose
    // place it takes, and an enemy bar reading "0 | 0" would only tell the player about another level.
    if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
        if (auto* level = object->GetComponent<ClassicLevelManager>()) level->HidePlayClockAndEnemyBar();
    // Every box waits hidden until its turn, whatever state the scene left it in.
    for (const TutorialData& step : tutorialData)
        for (engine::GameObject* box : step.tutorialBoxes)
            if (box) box->SetActive(false);

    // Without steps entered and checkingInput stay false, so contacts and presses are ignored and
    // the next-level button stays hidden.
    if (tutorialData.empty()) {
        engine::LogError("Tutorial has no steps");
        return;
    }
    currTutorialIndex = 0;
    EnterStep();
}

void Tutorial::OnFrameStep() {
    if (!checkingInput) return;
    if (engine::Input::GetButtonDown(TOGGLE_BALL_MODE) && checkingInput && InputStepFor(InputType::ToggleBall))
        CompleteAction();
    // Read again: the ball-form press may have finished this step and entered another input step.
    if (engine::Input::GetButtonDown(JUMP) && checkingInput && InputStepFor(InputType::Jump)) CompleteAction();
}

void Tutorial::OnDestroy() {
    StopListening(jumpListener);
    StopListening(toggleBallListener);
    StopListening(nextLevelListener);
}

void Tutorial::JumpPressed() {
    if (checkingInput && InputStepFor(InputType::Jump)) CompleteAction();
}

void Tutorial::ToggleBallPressed() {
    if (checkingInput && InputStepFor(InputType::ToggleBall)) CompleteAction();
}

void Tutorial::LoadNextLevel() {
    engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG);
    auto* levelManager = object ? object->GetComponent<ClassicLevelManager>() : nullptr;
    if (!levelManager) {
        engine::LogError("Tutorial: no classic level manager to load the next level");
        return;
    }
    levelManager->LoadNextLevel();
}

// Only the entering object's tag is matched against the step type. Which box was touched is not
// tested: a match completes the box at currBoxIndex, so forwarded contacts must come from the
// shown box.
void Tutorial::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    engine::Log("Hit " + object.name());
    if (object.CompareTag("Player Body")) {
        engine::Log("Hit Player");
        if (entered && currTutorialData.tutorialType == TutorialType::PlayerTrigger) CompleteAction();
    } else if (object.CompareTag("Bullet") || object.CompareTag("Grenade") || object.CompareTag("Light Sabre")) {
        engine::Log("Hit Shootable");
        if (entered && currTutorialData.tutorialType == TutorialType::ShootableTrigger) CompleteAction();
    }
}

void Tutorial::EnterStep() {
    const int last = static_cast<int>(tutorialData.size()) - 1;
    if (currTutorialIndex < 0 || currTutorialIndex > last) return;
    entered = true;
    currTutorialData = tutorialData[static_cast<std::size_t>(currTutorialIndex)];
    if (tutorialText) tutorialText->SetText(currTutorialData.tutorialTextValue);
    if (currTutorialData.tutorialType == TutorialType::InputAction) {
        checkingInput = true;
    } else {
        currBoxIndex = 0;
        checkingInput = false;
        // With no boxes ShowBox does nothing, yet the step is still current and the next matching
        // contact completes it.
        if (currTutorialData.tutorialBoxes.empty())
            engine::LogError("Tutorial step " + engine::Format::Int(currTutorialIndex) + " has no box to show");
        ShowBox(0, true);
    }
    engine::RunInfo::ReportCount("tutorialStep", currTutorialIndex);
    // The last step only shows its text and the way on; a tutorial of one step gets the button at once too.
    if (currTutorialIndex == last) {
        engine::Log("Tutorial Done");
        engine::RunInfo::Report("tutorial", "done");
        if (nextLevelButton) nextLevelButton->SetActive(true);
    }
}

// With two boxes, the first hit hides box 0 and, as 1 < 2, shows box 1 and returns; the second
// finds 2 < 2 false and moves on to the next step.
void Tutorial::CompleteAction() {
    if (currTutorialData.tutorialType == TutorialType::InputAction) {
        checkingInput = false;
    } else {
        ShowBox(currBoxIndex, false);
        if (currBoxIndex + 1 < static_cast<int>(currTutorialData.tutorialBoxes.size())) {
            ++currBoxIndex;
            ShowBox(currBoxIndex, true);
            return;
        }
    }
    // The index stops at the last step, so IsDone stays true and EnterStep never reads past the
    // list.
    if (currTutorialIndex >= static_cast<int>(tutorialData.size()) - 1) return;
    ++currTutorialIndex;
    EnterStep();
}

// An index out of range or a null entry is skipped silently, though a null entry still takes its
// turn in the order.
void Tutorial::ShowBox(int index, bool visible) {
    const std::vector<engine::GameObject*>& boxes = currTutorialData.tutorialBoxes;
    if (index < 0 || index >= static_cast<int>(boxes.size())) return;
    if (engine::GameObject* box = boxes[static_cast<std::size_t>(index)]) box->SetActive(visible);
}

// The step type must be checked as well, since a trigger step also carries an inputType, Jump by
// default.
bool Tutorial::InputStepFor(InputType type) const {
    return currTutorialData.tutorialType == TutorialType::InputAction && currTutorialData.inputType == type;
}

// A missing button only earns a warning, because the polled control can still complete the step;
// its Listened entry then stays empty and StopListening skips it.
engine::Button* Tutorial::FindButton(std::string_view tag) const {
    engine::GameObject* object = engine().FindWithTag(tag);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) engine::LogWarning("Tutorial: no button tagged \"" + std::string(tag) + "\" to listen to");
    return button;
}

void Tutorial::StopListening(Listened& listened) {
    if (!listened.listener) return;
    // The button may have gone first while the scene is torn down; look it up rather than trust a pointer.
    if (engine::GameObject* object = engine().FindById(listened.objectId))
        if (auto* button = object->GetComponent<engine::Button>()) button->onClick.RemoveListener(listened.listener);
    // Clearing the entry makes a second call harmless.
    listened = {};
}
