#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// Lets the back key press a panel's own close button (the pause panel's resume, the customisation screen's
/// back), so that the key does everything a tap on that button does.
class BackKeyButton : public engine::Component {
  public:
    /// The button pressed by the back key (not owned).
    engine::Button* button = nullptr;

    /// Remembers the frame the panel came on.
    void OnEnable() override;
    /// Clicks the button when the back key went down (not in the frame the panel came on).
    void OnFrameStep() override;

  private:
    long long enabledFrame = -1;
};
