#pragma once
#include "engine/core/Component.h"
#include "engine/ui/SelectionListener.h"

/// Sits on a skin tile's button: when the button loses the interface selection, the run of consecutive
/// selections (SkinInfoPanel::selectCount) starts again.
class SelectHandler : public engine::Component, public engine::SelectionListener {
  public:
    /// Resets SkinInfoPanel::selectCount to 0.
    void OnDeselect() override;
};
