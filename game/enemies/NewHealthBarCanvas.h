#pragma once
#include "engine/core/MathUtil.h"
#include "game/enemies/HealthBarGraphic.h"

namespace ZombieTypes {

/// Draws the health bars of every active enemy (ZombieHealthBar::Active) as one mesh on the level's
/// screen-space canvas: per enemy a background quad and, inset by hbBorder, a foreground quad whose width
/// follows the health. Enemies below 1% health show no bar, and neither do enemies whose anchor projects
/// outside the canvas or behind the camera.
///
/// The quads come from arrays made on the first frame with room for max(256, active bars) enemies and are
/// never grown; bars beyond that are not drawn (the level's live-enemy cap stays below it). Rebuilding the
/// mesh every frame allocates nothing. Lay the graphic over the whole canvas; it never catches touches.
class NewHealthBarCanvas : public HealthBarGraphic {
  public:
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

    void OnFirstFrame() override;

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    void InitArrays();

    bool overflowReported = false;
};

} // namespace ZombieTypes
