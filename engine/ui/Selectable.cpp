/*
 * Turns pointer enter, exit, down and up calls into two counters, derives one visual state from
 * them together with the interactable flag and the current selection, and tints the target graphic
 * to match. The handlers change the counters first and call UpdateTint last, so the colour
 * reflects the new state. OnEnable must run before selection works, because it fetches the module
 * whose event system holds the selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // The hover count stays, so an element made interactable again under the pointer shows
    // Highlighted, not Pressed.
    if (!value) pressCount_ = 0;
    UpdateTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const { return targetGraphic_ ? targetGraphic_ : GetComponent<Graphic>(); }

Selectable::State Selectable::currentState() const {
    // The first match wins. A touch takes both counters from 0 to 1, giving Pressed; its release
    // takes both back to 0, leaving Selected if the press selected the element.
    if (!interactable_) return State::Disabled;
    if (pressCount_ > 0 && hoverCount_ > 0) return State::Pressed;
    if (hoverCount_ > 0) return State::Highlighted;
    if (isSelected()) return State::Selected;
    return State::Normal;
}

void Selectable::Select() {
    if (!module_ || !IsInteractable()) return;
    module_->eventSystem().SetSelectedGameObject(&gameObject());
}

bool Selectable::isSelected() const {
    return module_ && module_->eventSystem().currentSelectedGameObject() == &gameObject();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Vec4 c = colors_.normalColor;
    switch (currentState()) {
    case State::Normal:
        c = colors_.normalColor;
        break;
    case State::Highlighted:
        c = colors_.highlightedColor;
        break;
    case State::Pressed:
        c = colors_.pressedColor;
        break;
    case State::Selected:
        c = colors_.selectedColor;
        break;
    case State::Disabled:
        c = colors_.disabledColor;
        break;
    }
    g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
    (void)e;
    ++hoverCount_;
    UpdateTint();
}

void Selectable::OnPointerExit(const PointerEventData& e) {
    (void)e;
    // An exit can arrive after OnDisable zeroed the count, and the guard keeps it from going
    // negative.
    if (hoverCount_ > 0) --hoverCount_;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    // A touch counts as being over the element while it is held.
    if (e.pointerId != PointerEventData::MOUSE_ID) ++hoverCount_;
    ++pressCount_;
    Select();
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != PointerEventData::MOUSE_ID && hoverCount_ > 0) --hoverCount_;
    if (pressCount_ > 0) --pressCount_;
    UpdateTint();
}

void Selectable::OnEnable() {
    module_ = engine().GetModule<UiModule>();
    if (module_) module_->eventSystem().Register(*this);
    UpdateTint();
}

void Selectable::OnDisable() {
    if (module_) module_->eventSystem().Unregister(*this);
    hoverCount_ = 0;
    pressCount_ = 0;
    UpdateTint();
}

} // namespace engine
