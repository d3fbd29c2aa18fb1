#pragma once
#include <string_view>

#include "engine/input/DigitalInput.h"
#include "engine/input/InputNames.h"

namespace engine {

/// An input source driven by code: tests and the autoplay bot set named axes and buttons here and the input
/// layer merges them with the devices. Values hold until changed; a tap is seen as one frame's press.
class ScriptedInput {
  public:
    /// Sets a named axis; the value is clamped to [-1, 1] (not-a-number counts as 0). Unknown names are
    /// reported once and ignored.
    void SetAxis(std::string_view name, float value);
    /// Holds (true) or releases (false) a named button.
    void SetButton(std::string_view name, bool down);
    /// Presses and releases a named button before the next frame: it went down in that frame only.
    void TapButton(std::string_view name);
    /// Presses the back key for the next frame.
    void TapBack();
    /// Centres every axis and releases every button.
    void Clear();

    /// Current value of an axis.
    float axis(NamedAxis a) const;
    /// State of a button.
    const DigitalInput& button(NamedButton b) const;
    /// State of the back key.
    const DigitalInput& back() const { return back_; }
    /// Publishes this frame's edges; called by the input module when it polls.
    void Latch();

  private:
    float axes_[NAMED_AXIS_COUNT] = {};
    DigitalInput buttons_[NAMED_BUTTON_COUNT];
    DigitalInput back_;
};

} // namespace engine
