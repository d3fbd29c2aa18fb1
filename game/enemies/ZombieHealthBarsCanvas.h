#pragma once
#include <array>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "game/enemies/ZombieHealthBarProjector.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

class ZombieHealthBar;

namespace ZombieTypes {

/// The other health-bar graphic, interchangeable with NewHealthBarCanvas: it draws every active enemy's bar
/// (ZombieHealthBar::Active) as one mesh, but takes each bar's width and foreground colour from the enemy's
/// ZombieHealthBar, uses whole-unit Height and Border, and keeps drawing the empty background of a dead enemy
/// until it is deactivated. Its quad arrays grow (to at least 64 slots) when more enemies are active than they
/// hold; between such growths rebuilding allocates nothing. Lay the graphic over the whole canvas.
///
/// It also reports itself as a layout element as large as the screen (preferred size = screen pixels).
class ZombieHealthBarsCanvas : public engine::Graphic {
  public:
    /// Vertex order of every quad.
    static constexpr int BOT_LEFT = 0;
    static constexpr int BOT_RIGHT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int TOP_LEFT = 3;
    /// Fewest quad slots made when the arrays grow.
    static constexpr int MIN_SLOTS = 64;

    /// Colour of every background quad. RGBA in [0, 1].
    engine::Vec4 Background{0.0f, 0.0f, 0.0f, 0.6f};
    /// Bar height; the half height is Height / 2 in whole units (7 gives ±3). [canvas units, > 0]
    int Height = 8;
    /// Inset of the foreground inside the background. [canvas units, >= 0]
    int Border = 2;

    /// Quad slots made so far.
    int slotCount() const { return static_cast<int>(_quads_bg.size()); }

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

    void OnFirstFrame() override;
    void OnFrameStep() override;

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    using Quad = std::array<engine::UiMeshVertex, 4>;

    void EnsureSlots(std::size_t needed);
    void RefreshCanvasRect();
    void DrawHealthBarWorld(engine::VertexHelper& vh, int index, const ZombieHealthBar& bar, float fill);
    void DrawHealthBarScreen(engine::VertexHelper& vh, int index, float viewportX, float viewportY,
                             const ZombieHealthBar& bar, float fill);
    void WriteQuad(Quad& quad, const engine::Vec4& colour, engine::VertexHelper& vh);

    std::vector<Quad> _quads_bg;
    std::vector<Quad> _quads_fg;
    engine::Camera* mainCamera = nullptr;
    ZombieHealthBarProjector projector;
    engine::RectTransform* canvasRectTransform = nullptr;
    engine::UiRect canvasRect;
    engine::Vec2 botLeft{0.0f};
    engine::Vec2 botRight{0.0f};
    engine::Vec2 topRight{0.0f};
    engine::Vec2 topLeft{0.0f};
    // Canvas position (lower-left origin) to the graphic's own coordinates: (p - offset) × scale, taken at
    // each rebuild.
    engine::Vec2 toLocalScale{1.0f};
    engine::Vec2 toLocalOffset{0.0f};
};

} // namespace ZombieTypes
