/*
 * Positions the on-screen controls by handing the game manager's settings and a reference size to
 * ControlLayout. The size is taken before the first layout, because UpdateSettings, which also
 * runs directly on a settings change, reads it from targetResolution. Later screen changes are
 * noticed by polling in the late step.
 */
#include "game/ui/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/shell/GameManager.h"
#include "game/ui/ControlLayout.h"

engine::Vec2 MobileControls::ReferenceSize() const {
    // The canvas is sized for the screen when the frame is drawn; size it now so the layout already sees the
    // real screen.
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = own ? own->canvas() : gameObject().GetComponentInParent<engine::Canvas>();
    engine::UiModule* ui = engine::UiModule::Current();
    if (canvas) {
        if (ui) canvas->UpdateForScreen(ui->screenSize());
        return canvas->size();
    }
    // Without a canvas the raw screen size serves, and without a UI module the current
    // targetResolution is kept.
    return ui ? ui->screenSize() : targetResolution;
}

// With no game manager there are no settings to apply, and the controls stay as they are.
void MobileControls::Relayout() {
    if (GameManager* gm = GameManager::instance)
        UpdateSettings(gm->GetControlsScale(), gm->GetJoystickHeight(), gm->GetJoystickWidth(), gm->GetButtonDistance(),
                       gm->CanShowControlLabels());
}

void MobileControls::OnFirstFrame() {
    if (engine::UiModule* ui = engine::UiModule::Current()) screenSize_ = ui->screenSize();
    targetResolution = ReferenceSize();
    Relayout();
    GameManager::onControlSettingsChanged.Subscribe<&MobileControls::UpdateSettings>(this);
}

void MobileControls::OnLateStep() {
    engine::UiModule* ui = engine::UiModule::Current();
    if (!ui || ui->screenSize() == screenSize_) return;
    // Stored before the canvas size is compared, so a screen change that leaves that size alone is
    // examined once and not on every later frame.
    screenSize_ = ui->screenSize();
    const engine::Vec2 size = ReferenceSize();
    if (size == targetResolution) return;
    targetResolution = size;
    Relayout();
}

void MobileControls::OnDestroy() {
    GameManager::onControlSettingsChanged.Unsubscribe<&MobileControls::UpdateSettings>(this);
}

void MobileControls::UpdateSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels) {
    ControlLayout::Apply({leftJoystickTransform, rightJoystickTransform, ballTransform, jumpTransform, &controlLabels},
                         targetResolution, scale, jHeight, jWidth, bDistance, cLabels);
}
