#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Collider;
class GameObject;
class Text;
} // namespace engine

/// Walks the player through a fixed list of steps, each with an instruction text, alongside a classic level.
///
/// A step is completed by hitting the shown target with a bullet, a grenade or the sabre, by driving the robot
/// into the shown place, or by pressing the jump or ball-form control (named button or on-screen button). The
/// boxes of a step (targets or places) are shown one at a time, in order. When the last step begins, the
/// instruction stays and the next-level button appears; that step is never completed.
///
/// The boxes sit under the tutorial's object, start hidden, and each carries a TutorialBox that passes on the
/// colliders entering its trigger volume. Only the shown box is active, so only it counts.
class Tutorial : public engine::Component {
  public:
    /// How a step is completed.
    enum class TutorialType {
        /// Hit the shown box with a bullet, a grenade or the sabre.
        ShootableTrigger = 0,
        /// Drive the robot into the shown box.
        PlayerTrigger = 1,
        /// Press a control.
        InputAction = 2,
    };
    /// Which control completes an input step.
    enum class InputType {
        Jump = 0,
        ToggleBall = 1,
    };
    /// One step.
    struct TutorialData {
        /// The instruction shown while the step runs.
        std::string tutorialTextValue;
        TutorialType tutorialType = TutorialType::InputAction;
        /// The control that completes an InputAction step (unused by the trigger types).
        InputType inputType = InputType::Jump;
        /// The boxes of a trigger step, completed in order (not owned; hidden until shown). [>= 1 for trigger steps]
        std::vector<engine::GameObject*> tutorialBoxes;
    };

    /// Tags of the on-screen buttons whose clicks complete input steps.
    static constexpr std::string_view JUMP_BUTTON_TAG = "Jump Button";
    static constexpr std::string_view TOGGLE_BALL_BUTTON_TAG = "Toggle Ball Button";

    // ---- scene data ----
    /// The steps, in order. [at least one]
    std::vector<TutorialData> tutorialData;
    /// The current step's instruction (not owned; may be null).
    engine::Text* tutorialText = nullptr;
    /// Hidden until the last step begins; its click loads the next level (not owned; may be null).
    engine::GameObject* nextLevelButton = nullptr;

    // ---- run state ----
    /// Index of the shown box within the current step.
    int currBoxIndex = 0;
    /// Index of the current step.
    int currTutorialIndex = 0;
    /// True while the current step waits for a control input.
    bool checkingInput = false;
    /// Copy of the current step.
    TutorialData currTutorialData;

    /// A click of the on-screen jump button: completes a Jump input step.
    void JumpPressed();
    /// A click of the on-screen ball-form button: completes a ToggleBall input step.
    void ToggleBallPressed();
    /// A click of the next-level button: the classic level manager's LoadNextLevel.
    void LoadNextLevel();

    /// The box shown now, or null (input steps, or before the first frame).
    engine::GameObject* ShownBox() const;
    /// True once the last step has begun.
    bool IsDone() const;

    void OnFirstFrame() override;
    void OnFrameStep() override;
    void OnDestroy() override;
    /// A collider entered a trigger volume of the tutorial (its own, or the shown box's through TutorialBox).
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    /// A button this tutorial listens to, remembered by object id so that it can be let go of safely when the
    /// scene tears down in any order.
    struct Listened {
        std::uint64_t objectId = 0;
        engine::ListenerId listener;
    };

    void EnterStep();
    void CompleteAction();
    void ShowBox(int index, bool visible);
    bool InputStepFor(InputType type) const;
    engine::Button* FindButton(std::string_view tag) const;
    void StopListening(Listened& listened);

    Listened jumpListener;
    Listened toggleBallListener;
    Listened nextLevelListener;
    bool entered = false;
};
