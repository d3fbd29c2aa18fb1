/*
 * Holds non-owning pointers to its toggles and switches the others off when one turns on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Turning a toggle off does not call back here, since Toggle::Set reports only turning on.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != &toggle && toggles_[i]->isOn()) toggles_[i]->SetIsOn(false);
}

bool ToggleGroup::CanSwitchOff(const Toggle& toggle) const {
    (void)toggle;
    return allowSwitchOff_;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::OnDestroy() {
    std::vector<Toggle*> members;
    // SetGroup(nullptr) calls Unregister, which erases from toggles_; the swap keeps that from
    // changing the vector being iterated.
    members.swap(toggles_);
    for (Toggle* t : members)
        if (t->group() == this) t->SetGroup(nullptr);
}

} // namespace engine
