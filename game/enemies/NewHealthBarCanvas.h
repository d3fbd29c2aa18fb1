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

namespace ZombieTypes {

/// Draws the health bars of every active enemy (ZombieHealthBar::Active) as one mesh on the level's
/// screen-space canvas: per enemy a background quad and, inset by hbBorder, a foreground quad whose width
/// follows the health. Enemies below 1% health show no bar, and neither do enemies whose anchor projects
/// outside the canvas or behind the camera.
///
/// The quads come from arrays made on the first frame with room for max(256, active bars) enemies and are
/// never grown; bars beyond that are not drawn (the level's live-enemy cap stays below it). Rebuilding the
/// mesh every frame allocates nothing. Lay the graphic over the whole canvas; it never catches touches.
class NewHealthBarCanvas : public engine::Graphic {
  public:
    /// Vertex order of every quad.
    static constexpr int BOT_LEFT = 0;
    static constexpr int BOT_RIGHT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int TOP_LEFT = 3;
    /// Fewest quad slots made on the first frame.
    static constexpr int MIN_SLOTS = 256;

    /// Scene setting: colour of every background quad. RGBA in [0, 1].
    engine::Vec4 backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    /// Scene setting: colour of every foreground quad. RGBA in [0, 1].
    engine::Vec4 foregroundColor{0.85f, 0.1f, 0.1f, 1.0f};
    /// Bar height. [canvas units, > 0]
    float hbHeight = 8.0f;
    /// Bar width. [canvas units, > 0]
    float hbWidth = 50.0f;
    /// Inset of the foreground inside the background. [canvas units, >= 0]
    float hbBorder = 2.0f;

    /// Quad slots made (0 before the first frame).
    int slotCount() const { return static_cast<int>(_quads_bg.size()); }

    void OnFirstFrame() override;
    void OnFrameStep() override;

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    using Quad = std::array<engine::UiMeshVertex, 4>;

    void InitArrays();
    void RefreshCanvasRect();
    void DrawHealthBar(engine::VertexHelper& vh, int index, const engine::Vec3& worldPosition, float fill);
    void WriteQuad(Quad& quad, engine::VertexHelper& vh);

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
    bool overflowReported = false;
};

} // namespace ZombieTypes
