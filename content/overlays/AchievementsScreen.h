#pragma once

namespace engine {
class Transform;
}
class AchievementsOverlay;

namespace content {

/// Builds the achievements overlay's panel: heading with the unlocked count, the close button and a
/// vertical scroll view of achievement lines. Hidden until the services ask for it.
class AchievementsScreen {
  public:
    /// Lines made; more achievements than this are not shown.
    static constexpr int ROWS = 16;

    /// Builds the panel under the overlay canvas.
    static AchievementsOverlay& Build(engine::Transform& canvas);
};

} // namespace content
