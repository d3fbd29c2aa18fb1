#pragma once
#include "game/player/IState.h"

namespace States {

/// The state that does nothing; the robot parks both its machines in it until the level starts.
class EmptyState final : public IState {
  public:
    void Enter() override {}
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}
};

} // namespace States
