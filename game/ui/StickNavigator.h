#pragma once
#include "engine/core/Component.h"

/// Moves the interface selection with the gamepad's left stick, as the d-pad does: one step when the stick is
/// pushed past half way, then repeated while it is held. Like the d-pad it only moves a selection that keys
/// made, or starts at the screen's first element. Counts real time, so it works while the game is paused.
class StickNavigator : public engine::Component {
  public:
    /// Deflection that counts as a push. [0, 1]
    float threshold = 0.5f;
    /// Seconds before a held push repeats, and between repeats. [> 0]
    float firstRepeat = 0.45f;
    float repeat = 0.15f;

    /// Reads the stick and steps the selection.
    void OnFrameStep() override;

  private:
    int heldX = 0;
    int heldY = 0;
    float nextStep = 0.0f;
};
