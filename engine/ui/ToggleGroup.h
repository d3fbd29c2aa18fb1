#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on. Without allowSwitchOff, clicking the one that is on leaves it on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    /// Called by Toggle: the toggle turned on, so the others turn off (notifying their listeners).
    void NotifyToggleOn(Toggle& toggle);
    /// Whether the toggle may turn off by a click.
    bool CanSwitchOff(const Toggle& toggle) const;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// The toggles of the group, in registration order.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void OnDestroy() override;

  private:
    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace engine
