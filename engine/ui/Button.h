#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A clickable element. A click (pointer released over the button it went down on), Enter / gamepad A while
/// selected, or Click() calls every onClick listener once, if the button is interactable and live.
class Button : public Selectable {
  public:
    /// Listeners of a click.
    UiEvent<> onClick;

    /// Clicks the button from code (nothing when not interactable or not live).
    void Click();

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
};

} // namespace engine
