/*
 * Copies the current settings into the widgets on the first frame, then passes each widget change
 * on to the game or audio manager. The handlers don't touch the preview themselves: it is laid out
 * once at the start and after that through onControlSettingsChanged. The frame step compares two
 * things with their last known state, the full-screen mode and whether a slider is held, and acts
 * only on a difference. Widgets and managers may be null, and whatever depends on a null one is
 * skipped.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/ControlLayout.h"

void SettingsPanel::OnFirstFrame() {
    // Both pointers are taken once and kept. If one is null here, its widgets stay unfilled and
    // unbound, and the handlers below check it again.
    gameManager = GameManager::instance;
    audioManager = AudioManager::instance;

    if (audioManager) {
        if (musicSlider) {
            musicSlider->SetValueWithoutNotify(audioManager->GetMusicVolume());
            musicSlider->onValueChanged.AddListener<&SettingsPanel::SetMusicVolume>(this);
        }
        if (sfxSlider) {
            sfxSlider->SetValueWithoutNotify(audioManager->GetSFXVolume());
            sfxSlider->onValueChanged.AddListener<&SettingsPanel::SetSFXVolume>(this);
        }
    }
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
    // Has to come before the first UpdateControlSettings call, which hands this size to the layout
    // rule. Without a preview area it stays zero.
    if (previewRectTransform) targetResolution = previewRectTransform->rect().size();
    // The first layout is done by hand, because the subscription below brings only later changes.
    if (gameManager)
        UpdateControlSettings(gameManager->GetControlsScale(), gameManager->GetJoystickHeight(),
                              gameManager->GetJoystickWidth(), gameManager->GetButtonDistance(),
                              gameManager->CanShowControlLabels());
    GameManager::onControlSettingsChanged.Subscribe<&SettingsPanel::UpdateControlSettings>(this);
    if (gameManager && fpsToggle30) {
        fpsToggle30->SetIsOnWithoutNotify(gameManager->Get30Fps());
        fpsToggle30->onValueChanged.AddListener<&SettingsPanel::Set30Fps>(this);
    }
    if (!gameManager) return;
    const GameManager::OnScreenControls shown = gameManager->GetOnScreenControls();
    // Fills and binds one toggle, skipping a null one. The method pointer differs from call to
    // call, so it is captured by value in the listener, which outlives this local lambda.
    auto bind = [this](engine::Toggle* toggle, bool isOn, auto method) {
        if (!toggle) return;
        toggle->SetIsOnWithoutNotify(isOn);
        toggle->onValueChanged.AddListener([this, method](bool v) { (this->*method)(v); });
    };
    // At most one of the three comparisons holds: with On stored, only onScreenOnToggle is
    // switched on.
    bind(onScreenAutoToggle, shown == GameManager::OnScreenControls::Auto, &SettingsPanel::SetOnScreenAuto);
    bind(onScreenOnToggle, shown == GameManager::OnScreenControls::On, &SettingsPanel::SetOnScreenOn);
    bind(onScreenOffToggle, shown == GameManager::OnScreenControls::Off, &SettingsPanel::SetOnScreenOff);
    // The state shown comes from the engine, as in OnFrameStep, while a change goes through the
    // game manager.
    bind(fullScreenToggle, engine().fullScreen(), &SettingsPanel::SetFullScreen);
    bind(vSyncToggle, gameManager->GetVSync(), &SettingsPanel::SetVSync);
    // The 30 fps choice wins: if it and the display rate are both stored as true, this toggle
    // still shows off, so the two are not lit together.
    bind(fpsToggleDisplay, !gameManager->Get30Fps() && gameManager->GetUseDisplayRate(), &SettingsPanel::SetDisplayFps);
}

void SettingsPanel::OnFrameStep() {
    // The silent setter keeps this correction from calling SetFullScreen, which would send the
    // mode just read back as a new request.
    if (fullScreenToggle && fullScreenToggle->isOn() != engine().fullScreen())
        fullScreenToggle->SetIsOnWithoutNotify(engine().fullScreen());
    // A held slider changes its setting every frame; each durable write costs milliseconds, so the file is
    // written once, when the slider is let go. The mixers and the preview follow every frame all the same.
    bool held = false;
    // One held slider is enough, and null ones are skipped. All six share a single hold, so moving
    // from one slider straight to another does not end it.
    for (const engine::Slider* slider :
         {musicSlider, sfxSlider, controlScaleSlider, joystickHeightSlider, joystickWidthSlider, buttonDistanceSlider})
        held = held || (slider && slider->isPressed());
    // Acts on the change only: a drag lasting 200 frames gives one HoldWrites at its start and one
    // ReleaseWrites at its end.
    if (held != holdingWrites_) HoldSettingsWrites(held);
}

void SettingsPanel::OnDisable() {
    // Leaving the screen mid-drag: what was chosen is written at the end of this frame.
    if (holdingWrites_) HoldSettingsWrites(false);
}

// Callers pass only a value that differs from holdingWrites_, which keeps holds and releases
// strictly paired. The flag is what lets OnDisable know that a release is still owed.
void SettingsPanel::HoldSettingsWrites(bool hold) {
    holdingWrites_ = hold;
    if (hold)
        engine().settings().HoldWrites();
    else
        engine().settings().ReleaseWrites();
}

void SettingsPanel::OnDestroy() {
    // Must name the same method and object as the subscription in OnFirstFrame, or the event would
    // keep a pointer to a destroyed panel.
    GameManager::onControlSettingsChanged.Unsubscribe<&SettingsPanel::UpdateControlSettings>(this);
}

void SettingsPanel::UpdateControlSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels) {
    // The labels go in by address, so the layout works on this panel's own list.
    ControlLayout::Apply({leftJoystickTransform, rightJoystickTransform, ballTransform, jumpTransform, &controlLabels},
                         targetResolution, scale, jHeight, jWidth, bDistance, cLabels);
}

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
// Both values are passed on: since the 60 fps toggle has no handler here, choosing it is stored by
// this toggle switching off.
void SettingsPanel::Set30Fps(bool value) {
    if (gameManager) gameManager->Set30Fps(value);
}
void SettingsPanel::SetOnScreenAuto(bool value) {
    // Only switching on stores a mode. Going from Auto to On also switches the Auto toggle off,
    // and acting on that could overwrite the new choice, depending on which toggle reports first.
    if (gameManager && value) gameManager->SetOnScreenControls(GameManager::OnScreenControls::Auto);
}
void SettingsPanel::SetOnScreenOn(bool value) {
    if (gameManager && value) gameManager->SetOnScreenControls(GameManager::OnScreenControls::On);
}
void SettingsPanel::SetOnScreenOff(bool value) {
    if (gameManager && value) gameManager->SetOnScreenControls(GameManager::OnScreenControls::Off);
}
void SettingsPanel::SetFullScreen(bool value) {
    if (gameManager) gameManager->SetFullScreen(value);
}
void SettingsPanel::SetVSync(bool value) {
    if (gameManager) gameManager->SetVSync(value);
}
// Off is stored as well, so leaving this choice for another one clears the display rate.
void SettingsPanel::SetDisplayFps(bool value) {
    if (gameManager) gameManager->SetUseDisplayRate(value);
}
