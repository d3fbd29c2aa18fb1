#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputBindings.h"

namespace engine {
class GameObject;
class Graphic;
class OnScreenJoystick;
} // namespace engine

/// Shows or hides a level's on-screen controls by the game manager's on-screen controls setting: always,
/// never, or (Auto) while the player's last input came from a touch screen, so that with a keyboard, mouse or
/// gamepad the playfield stays clear.
///
/// In Auto the switch happens as soon as the device changes, before the interface reads the frame's touches,
/// so the touch that reveals a control already presses it.
///
/// Hidden controls stay active (their tags are still found and their buttons still carry their listeners);
/// they are only not drawn and take no pointer: their pictures and labels are disabled, and so are the sticks,
/// which lets go of their axes.
class MobileControlsVisibility : public engine::Component {
  public:
    /// The controls' root objects (the two sticks and two buttons; not owned).
    std::vector<engine::GameObject*> controls;

    /// True while the controls are shown.
    bool isShown() const { return shown_; }

    /// Collects the controls' pictures and sticks and applies the setting.
    void OnFirstFrame() override;
    /// Follows the setting and the device in use.
    void OnFrameStep() override;
    /// Follows the device from the moment it changes.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void DeviceChanged(engine::InputDevice device);
    bool Wanted() const;
    void Apply(bool shown);

    std::vector<engine::Graphic*> graphics_;
    std::vector<engine::OnScreenJoystick*> sticks_;
    bool shown_ = true;
    bool applied_ = false;
};
