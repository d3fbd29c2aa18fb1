/*
 * Passes GameManager's control settings to ControlLayout, on the first frame and again when
 * onControlSettingsChanged fires. The reference size is measured here only on the first frame,
 * before the first layout, and later layouts reuse it.
 */
#include "game/ui/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/shell/GameManager.h"
#include "game/ui/ControlLayout.h"

void MobileControls::OnFirstFrame() {
    // The canvas is sized for the screen when the frame is drawn; size it now so the first layout already
    // sees the real screen.
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = own ? own->canvas() : gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas) {
        if (engine::UiModule* ui = engine::UiModule::Current()) canvas->UpdateForScreen(ui->screenSize());
        targetResolution = canvas->size();
    } else if (engine::UiModule* ui = engine::UiModule::Current()) {
        // Without a canvas the screen size is the reference; with neither, targetResolution keeps
        // its earlier value.
        targetResolution = ui->screenSize();
    }
    // Applied directly, because the event only reports later changes.
    if (GameManager* gm = GameManager::instance)
        UpdateSettings(gm->GetControlsScale(), gm->GetJoystickHeight(), gm->GetJoystickWidth(), gm->GetButtonDistance(),
                       gm->CanShowControlLabels());
    GameManager::onControlSettingsChanged.Subscribe<&MobileControls::UpdateSettings>(this);
}

void MobileControls::OnDestroy() {
    // The event is static and can outlive this component, so the subscription must end here.
    GameManager::onControlSettingsChanged.Unsubscribe<&MobileControls::UpdateSettings>(this);
}

// The order of the parameters has to match what the event sends: four of them are floats, so a
// swap would still compile.
void MobileControls::UpdateSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels) {
    ControlLayout::Apply({leftJoystickTransform, rightJoystickTransform, ballTransform, jumpTransform, &controlLabels},
                         targetResolution, scale, jHeight, jWidth, bDistance, cLabels);
}
