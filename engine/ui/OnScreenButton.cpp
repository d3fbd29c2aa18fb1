/*
 * Counts the pointers on a button, so the virtual button goes down with the first and up only when
 * the last one lifts or the component is disabled.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"

namespace engine {

void OnScreenButton::Write(bool down) {
    if (buttonName_.empty()) return;
    if (InputModule* input = engine().GetModule<InputModule>()) input->SetVirtualButton(buttonName_, down);
}

void OnScreenButton::OnPointerDown(const PointerEventData& e) {
    (void)e;
    if (holders_++ == 0) Write(true);
}

void OnScreenButton::OnPointerUp(const PointerEventData& e) {
    (void)e;
    // OnDisable may already have zeroed the count, so a late release must not take it negative.
    if (holders_ == 0) return;
    if (--holders_ == 0) Write(false);
}

void OnScreenButton::OnDisable() {
    if (holders_ == 0) return;
    holders_ = 0;
    Write(false);
}

} // namespace engine
