/*
 * Compares what the setting and the last device call for with what was last applied, and switches
 * the collected graphics and sticks only on a difference. The check runs each frame and also
 * straight from the device event, which is followed only while the component is enabled.
 */
#include "game/ui/MobileControlsVisibility.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/shell/GameManager.h"

void MobileControlsVisibility::OnFirstFrame() {
    graphics_.clear();
    sticks_.clear();
    for (engine::GameObject* control : controls) {
        if (!control) continue;
        control->GetComponentsInChildren(graphics_, true);
        control->GetComponentsInChildren(sticks_, true);
    }
    // Forces the first pass to write the state: shown_ starts as true, so wanted controls would
    // otherwise look already applied.
    applied_ = false;
    OnFrameStep();
}

void MobileControlsVisibility::OnFrameStep() {
    const bool wanted = Wanted();
    if (applied_ && wanted == shown_) return;
    Apply(wanted);
}

void MobileControlsVisibility::OnEnable() {
    engine::InputModule::onDeviceChanged.Subscribe<&MobileControlsVisibility::DeviceChanged>(this);
}

void MobileControlsVisibility::OnDisable() {
    engine::InputModule::onDeviceChanged.Unsubscribe<&MobileControlsVisibility::DeviceChanged>(this);
}

void MobileControlsVisibility::DeviceChanged(engine::InputDevice device) {
    (void)device; // Wanted() reads it from the input layer, with the setting
    // Before the first frame nothing has been collected, and OnFirstFrame reads the device itself.
    if (applied_) OnFrameStep();
}

bool MobileControlsVisibility::Wanted() const {
    const GameManager* game = GameManager::instance;
    // Without a game manager the controls show; in Auto without an input module they hide.
    const GameManager::OnScreenControls mode = game ? game->GetOnScreenControls() : GameManager::OnScreenControls::On;
    if (mode != GameManager::OnScreenControls::Auto) return mode == GameManager::OnScreenControls::On;
    const engine::InputModule* input = engine::Input::module();
    return input && input->lastDevice() == engine::InputDevice::Touch;
}

void MobileControlsVisibility::Apply(bool shown) {
    shown_ = shown;
    applied_ = true;
    for (engine::Graphic* g : graphics_) g->SetEnabled(shown);
    for (engine::OnScreenJoystick* s : sticks_) s->SetEnabled(shown);
}
