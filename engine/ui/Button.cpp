/*
 * Funnels pointer clicks and submits through one interactability check before the click listeners
 * run.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    (void)e;
    Click();
}

void Button::OnSubmit() { Click(); }

} // namespace engine
