#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/InputBindings.h"

namespace engine {
class Text;
}
class Tutorial;

/// A line that names the keys or buttons of the device the player used last, beside an instruction whose own
/// text stays as it is (the pause title, a tutorial step).
///
/// The format's tokens {Move}, {Aim}, {Form}, {Jump} and {Back} become the player's bindings: on a keyboard
/// "W A S D", "ARROW KEYS OR MOUSE", "SHIFT OR E", "SPACE", "ESCAPE"; on a gamepad "LEFT STICK", "RIGHT
/// STICK", "X", "A", "B OR BACK". A touch player sees the on-screen controls themselves, so the line is
/// empty then. With a tutorial set, the format follows its current step (move, aim, the form or jump) and
/// the line is empty once the course is done.
class ControlHint : public engine::Component {
  public:
    /// The line (not owned).
    engine::Text* text = nullptr;
    /// What the line says, with tokens; ignored while tutorial is set.
    std::string format;
    /// The tutorial whose step picks the format (not owned; may be null).
    const Tutorial* tutorial = nullptr;

    /// The format with its tokens replaced for bindings and device.
    static std::string Expand(std::string_view format, const engine::InputBindings& bindings,
                              engine::InputDevice device);
    /// The format for a tutorial's current step ("" when none applies).
    static std::string_view TutorialFormat(const Tutorial& tutorial);

    /// Fills the line.
    void OnFirstFrame() override;
    /// Follows the device in use, the bindings and the tutorial's step; the text changes only when they do.
    void OnFrameStep() override;

  private:
    void Refresh(bool force);

    engine::InputDevice device_ = engine::InputDevice::KeyboardMouse;
    engine::InputBindings bindings_;
    std::string_view shownFormat_;
    bool filled_ = false;
};
