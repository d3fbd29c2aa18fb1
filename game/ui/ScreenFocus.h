#pragma once
#include "engine/core/Component.h"

namespace engine {
class Selectable;
}

/// Sits on a screen or panel: while it is shown, keys and the gamepad start on its first element. When the
/// screen opens after a key press moved on from a screen now hidden, that element is selected, so the keys
/// carry on; after a pointer press the stale selection is simply cleared.
class ScreenFocus : public engine::Component {
  public:
    /// The element keys start on (not owned).
    engine::Selectable* firstSelected = nullptr;

    /// Asks for the focus to be taken at the next frame step (the screen's elements come on after it).
    void OnEnable() override;
    /// Makes firstSelected the starting element and moves a selection left on a hidden element.
    void OnFrameStep() override;

  private:
    bool pending = false;
};
