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

/// What the health-bar graphics share: laid over the whole canvas and never catching touches, they follow the
/// main camera and the canvas rectangle every frame, rebuild their mesh every frame, and draw each enemy's bar as
/// a background quad and, inset by a border, a foreground quad whose width follows the health. Each quad slot
/// keeps its vertices between rebuilds, so drawing a bar allocates nothing.
class HealthBarGraphic : public engine::Graphic {
  public:
    /// Vertex order of every quad.
    static constexpr int BOT_LEFT = 0;
    static constexpr int BOT_RIGHT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int TOP_LEFT = 3;

    /// Quad slots made so far (0 before the first frame).
    int slotCount() const { return static_cast<int>(_quads_bg.size()); }

    void OnFirstFrame() override;
    void OnFrameStep() override;

  protected:
    using Quad = std::array<engine::UiMeshVertex, 4>;

    /// Gives every vertex of quad the colour as the interface stores vertex colours (8 bits a channel).
    static void Paint(Quad& quad, const engine::Vec4& colour);

    /// Takes the main camera's view and the graphic's place on the canvas for this rebuild; needs mainCamera.
    void CaptureView();
    /// The canvas position (lower-left origin) of a world point; false when it lies behind the camera or outside
    /// the canvas, where it has no bar.
    bool ToCanvas(const engine::Vec3& worldPosition, engine::Vec2& canvasPosition) const;
    /// Adds slot index's background quad centred at canvasPosition and, when fill is above 0, its foreground
    /// inset by border with its width scaled by fill. [canvas units; fill in [0, 1]]
    void DrawBar(engine::VertexHelper& vh, int index, const engine::Vec2& canvasPosition, const engine::Vec2& halfSize,
                 float border, float fill);

    std::vector<Quad> _quads_bg;
    std::vector<Quad> _quads_fg;
    engine::Camera* mainCamera = nullptr;

  private:
    void RefreshCanvasRect();
    void WriteQuad(Quad& quad, engine::VertexHelper& vh, const engine::Vec2& botLeft, const engine::Vec2& botRight,
                   const engine::Vec2& topRight, const engine::Vec2& topLeft) const;

    ZombieHealthBarProjector projector;
    engine::RectTransform* canvasRectTransform = nullptr;
    engine::UiRect canvasRect;
    // Canvas position (lower-left origin) to the graphic's own coordinates: (p - offset) × scale, taken at
    // each rebuild.
    engine::Vec2 toLocalScale{1.0f};
    engine::Vec2 toLocalOffset{0.0f};
};

} // namespace ZombieTypes
