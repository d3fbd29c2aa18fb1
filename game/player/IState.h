#pragma once

namespace States {

/// A state of a StateMachine: the robot's movement and aiming states and every enemy state implement it.
///
/// The machine calls Enter when the state becomes the running one and Exit when it stops being so; the owner's
/// frame, physics and late steps reach the running state through the machine. Changing to the state that is
/// already running calls its Exit and then its Enter again, so both must be safe to run back to back.
class IState {
  public:
    virtual ~IState() = default;

    /// The state has become the running state.
    virtual void Enter() = 0;
    /// The owner's frame step.
    virtual void ExecuteUpdate() = 0;
    /// The owner's physics step.
    virtual void ExecuteFixedUpdate() = 0;
    /// The owner's late step.
    virtual void ExecuteLateUpdate() = 0;
    /// The state stops being the running state.
    virtual void Exit() = 0;
};

} // namespace States
