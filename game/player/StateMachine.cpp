#include "game/player/StateMachine.h"

namespace States {

void StateMachine::ChangeState(IState& newState) {
    if (currState_) currState_->Exit();
    prevState_ = currState_;
    currState_ = &newState;
    newState.Enter();
}

void StateMachine::SwitchToPreviousState() {
    // Before two changes there is nothing to go back to; doing nothing beats following a null state.
    if (!currState_ || !prevState_) return;
    currState_->Exit();
    currState_ = prevState_;
    currState_->Enter();
}

void StateMachine::ExecuteUpdate() {
    if (IState* state = currState_) state->ExecuteUpdate();
}

void StateMachine::ExecuteFixedUpdate() {
    if (IState* state = currState_) state->ExecuteFixedUpdate();
}

void StateMachine::ExecuteLateUpdate() {
    if (IState* state = currState_) state->ExecuteLateUpdate();
}

} // namespace States
