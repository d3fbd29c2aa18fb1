/*
 * Flips a stored state and carries the change, in order, to the check graphic, the group and the
 * listeners. Clicks and submits share OnSubmit, which asks the group before turning off. Code
 * calling SetIsOn skips that question.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    // Others in the group notify even when this change is silent, and do so before this toggle's
    // own listeners.
    if (on && group_) group_->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(*this);
    group_ = g;
    if (group_) {
        group_->Register(*this);
        if (isOn_) group_->NotifyToggleOn(*this);
    }
}

void Toggle::UpdateGraphic() {
    // Deactivating the toggle's own object would switch off the toggle along with its graphic.
    if (graphic_ && &graphic_->gameObject() != &gameObject()) graphic_->gameObject().SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    (void)e;
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->CanSwitchOff(*this)) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(*this);
    group_ = nullptr;
}

} // namespace engine
