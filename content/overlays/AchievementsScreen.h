#pragma once
#include <span>

#include "content/ui/UiBinding.h"

namespace engine {
class Transform;
}
class AchievementsOverlay;

namespace content {

class UiKit;

/// Builds the achievements overlay's panel from achievements.json: heading with the unlocked count, the close
/// button and a vertical scroll view of achievement lines (the "Achievement Row" template). Hidden until the
/// services ask for it.
class AchievementsScreen {
  public:
    /// Lines made; more achievements than this are not shown.
    static constexpr int ROWS = 16;
    /// The layout file.
    static constexpr const char* LAYOUT = "achievements.json";

    /// The elements the panel's code binds to.
    static std::span<const UiBinding> Bindings();
    /// Builds the panel under the overlay canvas.
    static AchievementsOverlay& Build(const UiKit& kit, engine::Transform& canvas);
};

} // namespace content
