/*
 * Carries settings in both directions between the screen and the two managers. The first frame
 * copies the stored values into the controls, and from then on each control's handler passes its
 * new value to a manager. The handlers do not touch the preview: it is laid out once at the start
 * and afterwards through the game manager's change event, which brings all five layout values
 * together.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/ControlLayout.h"

void SettingsPanel::OnFirstFrame() {
    gameManager = GameManager::instance;
    audioManager = AudioManager::instance;

    // Without an audio manager the volume sliders are neither filled nor bound, so moving them has
    // no effect here.
    if (audioManager) {
        if (musicSlider) {
            // Setting the value quietly also spares listeners bound to the slider elsewhere, for
            // which filling it would look like a player's change.
            musicSlider->SetValueWithoutNotify(audioManager->GetMusicVolume());
            musicSlider->onValueChanged.AddListener<&SettingsPanel::SetMusicVolume>(this);
        }
        if (sfxSlider) {
            sfxSlider->SetValueWithoutNotify(audioManager->GetSFXVolume());
            sfxSlider->onValueChanged.AddListener<&SettingsPanel::SetSFXVolume>(this);
        }
    }
    // Each control is checked separately, so a scene that leaves one out still gets the others
    // filled and bound.
    if (gameManager) {
        if (controlScaleSlider) {
            controlScaleSlider->SetValueWithoutNotify(gameManager->GetControlsScale());
            controlScaleSlider->onValueChanged.AddListener<&SettingsPanel::SetControlsScale>(this);
        }
        if (joystickHeightSlider) {
            joystickHeightSlider->SetValueWithoutNotify(gameManager->GetJoystickHeight());
            joystickHeightSlider->onValueChanged.AddListener<&SettingsPanel::SetJoystickHeight>(this);
        }
        if (joystickWidthSlider) {
            joystickWidthSlider->SetValueWithoutNotify(gameManager->GetJoystickWidth());
            joystickWidthSlider->onValueChanged.AddListener<&SettingsPanel::SetJoystickWidth>(this);
        }
        if (buttonDistanceSlider) {
            buttonDistanceSlider->SetValueWithoutNotify(gameManager->GetButtonDistance());
            buttonDistanceSlider->onValueChanged.AddListener<&SettingsPanel::SetButtonDistance>(this);
        }
        if (controlLabelsToggle) {
            controlLabelsToggle->SetIsOnWithoutNotify(gameManager->CanShowControlLabels());
            controlLabelsToggle->onValueChanged.AddListener<&SettingsPanel::SetShowControlLabels>(this);
        }
    }
    // Must come before the layout below, which uses it as the reference size; until then it is
    // zero in both directions. Without a preview area it stays zero.
    if (previewRectTransform) targetResolution = previewRectTransform->rect().size();
    if (gameManager)
        UpdateControlSettings(gameManager->GetControlsScale(), gameManager->GetJoystickHeight(),
                              gameManager->GetJoystickWidth(), gameManager->GetButtonDistance(),
                              gameManager->CanShowControlLabels());
    // The event is static, so following it needs no manager instance. OnDestroy likewise
    // unsubscribes without a condition.
    GameManager::onControlSettingsChanged.Subscribe<&SettingsPanel::UpdateControlSettings>(this);
    if (gameManager && fpsToggle30) {
        // This one toggle carries both choices: switching it on passes true to Set30Fps, switching
        // it off passes false.
        fpsToggle30->SetIsOnWithoutNotify(gameManager->Get30Fps());
        fpsToggle30->onValueChanged.AddListener<&SettingsPanel::Set30Fps>(this);
    }
}

void SettingsPanel::OnDestroy() {
    // The event outlives the panel, and a subscription left behind would keep pointing at a
    // destroyed object.
    GameManager::onControlSettingsChanged.Unsubscribe<&SettingsPanel::UpdateControlSettings>(this);
}

// Serves both as the event's handler and as the direct call on the first frame, so its parameters
// must keep the event's types and order.
void SettingsPanel::UpdateControlSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels) {
    // The reference size is the preview area's own, so the controls are laid out relative to that
    // area and not to the screen.
    ControlLayout::Apply({leftJoystickTransform, rightJoystickTransform, ballTransform, jumpTransform, &controlLabels},
                         targetResolution, scale, jHeight, jWidth, bDistance, cLabels);
}

// This and the setters below are the bound handlers. They pass the value on unchanged, leaving any
// limits to the managers and sliders.
void SettingsPanel::SetMusicVolume(float value) {
    if (audioManager) audioManager->SetMusicVolume(value);
}
void SettingsPanel::SetSFXVolume(float value) {
    if (audioManager) audioManager->SetSFXVolume(value);
}
void SettingsPanel::SetControlsScale(float value) {
    if (gameManager) gameManager->SetControlsScale(value);
}
void SettingsPanel::SetJoystickHeight(float value) {
    if (gameManager) gameManager->SetJoystickHeight(value);
}
void SettingsPanel::SetJoystickWidth(float value) {
    if (gameManager) gameManager->SetJoystickWidth(value);
}
void SettingsPanel::SetButtonDistance(float value) {
    if (gameManager) gameManager->SetButtonDistance(value);
}
void SettingsPanel::SetShowControlLabels(bool value) {
    if (gameManager) gameManager->SetShowControlLabels(value);
}
void SettingsPanel::Set30Fps(bool value) {
    if (gameManager) gameManager->Set30Fps(value);
}
