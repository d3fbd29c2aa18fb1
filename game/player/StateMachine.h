#pragma once
#include "game/player/IState.h"

namespace States {

/// Holds the running state and the one before it, and forwards the owner's steps to the running state.
///
/// The machine does not own its states: the owner creates them once, keeps them, and passes the same objects
/// again and again. There is no transition table; the owner (or a state calling back into it) decides every
/// change. A change may happen while the machine is inside a forwarded call: the forwarding reads the running
/// state once and touches nothing after the call, so the new state gets its first step on the next one.
class StateMachine {
  public:
    /// A machine with no running and no previous state; the forwarding calls do nothing until the first change.
    StateMachine() = default;

    /// Exits the running state (if any), remembers it as the previous one, then enters newState. Changing to the
    /// running state exits and re-enters it.
    void ChangeState(IState& newState);
    /// Exits the running state and enters the previous one again; the previous state is left as it was, so both
    /// then name the same state. Does nothing until two changes have been made.
    void SwitchToPreviousState();

    /// Forwards the owner's frame step to the running state.
    void ExecuteUpdate();
    /// Forwards the owner's physics step to the running state.
    void ExecuteFixedUpdate();
    /// Forwards the owner's late step to the running state.
    void ExecuteLateUpdate();

    /// The running state, or null before the first change.
    IState* currState() const { return currState_; }
    /// The state that ran before the last ChangeState, or null.
    IState* prevState() const { return prevState_; }

  private:
    IState* currState_ = nullptr;
    IState* prevState_ = nullptr;
};

} // namespace States
