#pragma once
#include <cstddef>

#include "engine/core/MathUtil.h"
#include "game/enemies/HealthBarGraphic.h"

class ZombieHealthBar;

namespace ZombieTypes {

/// The other health-bar graphic, interchangeable with NewHealthBarCanvas: it draws every active enemy's bar
/// (ZombieHealthBar::Active) as one mesh, but takes each bar's width and foreground colour from the enemy's
/// ZombieHealthBar, uses whole-unit Height and Border, and keeps drawing the empty background of a dead enemy
/// until it is deactivated. Its quad arrays grow (to at least 64 slots) when more enemies are active than they
/// hold; between such growths rebuilding allocates nothing. Lay the graphic over the whole canvas.
///
/// It also reports itself as a layout element as large as the screen (preferred size = screen pixels).
class ZombieHealthBarsCanvas : public HealthBarGraphic {
  public:
    /// Fewest quad slots made when the arrays grow.
    static constexpr int MIN_SLOTS = 64;

    /// Colour of every background quad. RGBA in [0, 1].
    engine::Vec4 Background{0.0f, 0.0f, 0.0f, 0.6f};
    /// Bar height; the half height is Height / 2 in whole units (7 gives ±3). [canvas units, > 0]
    int Height = 8;
    /// Inset of the foreground inside the background. [canvas units, >= 0]
    int Border = 2;

    /// Layout element: the screen's size in pixels as preferred size, no minimum, flexible -1, priority 0.
    float minWidth() const { return 0.0f; }
    float minHeight() const { return 0.0f; }
    float preferredWidth() const;
    float preferredHeight() const;
    float flexibleWidth() const { return -1.0f; }
    float flexibleHeight() const { return -1.0f; }
    int layoutPriority() const { return 0; }
    /// Layout input: nothing to compute.
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    void EnsureSlots(std::size_t needed);
    void DrawHealthBar(engine::VertexHelper& vh, int index, const ZombieHealthBar& bar, float fill);
};

} // namespace ZombieTypes
