#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on / off switch flipped by a click, Enter / gamepad A or code. The check graphic is shown while on.
/// In a group, turning one on turns the others off.
class Toggle : public Selectable {
  public:
    /// Listeners of changes; they receive the new state.
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; notifies when it changed.
    void SetIsOn(bool on);
    /// Sets the state without notifying.
    void SetIsOnWithoutNotify(bool on);

    /// Shown while on (its object is activated and deactivated). Not owned.
    Graphic* graphic() const { return graphic_; }
    void SetGraphic(Graphic* g);
    /// Group the toggle belongs to (null: none). Not owned.
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    void OnDestroy() override;

  private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    Graphic* graphic_ = nullptr;
    ToggleGroup* group_ = nullptr;
    bool isOn_ = true;
};

} // namespace engine
