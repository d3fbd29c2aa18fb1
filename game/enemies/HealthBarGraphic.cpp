/*
 * Turns enemy world positions into two-quad bars on one canvas-wide mesh. Each frame step marks
 * the mesh dirty and refreshes the camera and canvas rectangle. During a rebuild CaptureView must
 * run first, because ToCanvas reads the projector and WriteQuad reads the scale and offset it
 * stores. A position that ToCanvas accepts can go to DrawBar, which rewrites only the slot's
 * vertex positions, so colours set through Paint persist.
 */
#include "game/enemies/HealthBarGraphic.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZombieTypes {

void HealthBarGraphic::OnFirstFrame() {
    Graphic::OnFirstFrame();
    // The bars lie over the whole screen; they must never take touches from the controls beneath.
    SetRaycastTarget(false);
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void HealthBarGraphic::OnFrameStep() {
    SetVerticesDirty();
    // Looked up again each frame: cheap, follows a camera replaced during the level, and never dangles. The
    // canvas rectangle follows a resized window the same way.
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void HealthBarGraphic::RefreshCanvasRect() {
    const engine::Canvas* c = canvas();
    canvasRectTransform = c ? c->rectTransform() : rectTransform();
    // With no rectangle transform the previous canvasRect stays in use.
    if (canvasRectTransform) canvasRect = canvasRectTransform->rect();
}

void HealthBarGraphic::Paint(Quad& quad, const engine::Vec4& colour) {
    const engine::Vec4 clamped = glm::clamp(colour, engine::Vec4(0.0f), engine::Vec4(1.0f));
    // Rounds to the nearest of 256 levels: 0.25 becomes 63.75, then 64, and is stored as about
    // 0.251.
    const engine::Vec4 stored = glm::round(clamped * 255.0f) / 255.0f;
    for (engine::UiMeshVertex& v : quad) v.color = stored;
}

void HealthBarGraphic::CaptureView() {
    projector.Capture(*mainCamera);
    toLocalScale = engine::Vec2(1.0f);
    toLocalOffset = engine::Vec2(0.0f);
    if (const engine::RectTransform* rt = rectTransform()) {
        const engine::RectTransform::CanvasMapping m = rt->ToCanvas();
        // Inverts the canvas mapping; a zero axis scale falls back to 1 to avoid dividing by zero.
        toLocalScale =
            engine::Vec2(m.scale.x != 0.0f ? 1.0f / m.scale.x : 1.0f, m.scale.y != 0.0f ? 1.0f / m.scale.y : 1.0f);
        toLocalOffset = m.offset;
    }
}

bool HealthBarGraphic::ToCanvas(const engine::Vec3& worldPosition, engine::Vec2& canvasPosition) const {
    const engine::Vec3 viewport = projector.ToViewport(worldPosition);
    // A point behind the camera projects mirrored into the view; it has no bar to show.
    if (viewport.z <= 0.0f) return false;
    const float width = canvasRect.width;
    const float height = canvasRect.height;
    const float x = viewport.x * width;
    // Only the bar's centre is tested, edges included, so a bar near the border can stick out. On
    // failure canvasPosition is left unwritten.
    if (x < 0.0f || x > width) return false;
    const float y = viewport.y * height;
    if (y < 0.0f || y > height) return false;
    canvasPosition = {x, y};
    return true;
}

// The index must be a valid slot in both quad lists.
void HealthBarGraphic::DrawBar(engine::VertexHelper& vh, int index, const engine::Vec2& canvasPosition,
                               const engine::Vec2& halfSize, float border, float fill) {
    const float x = canvasPosition.x;
    const float y = canvasPosition.y;
    const float d = halfSize.x;
    const float c = halfSize.y;
    engine::Vec2 botLeft{x - d, y - c};
    engine::Vec2 botRight{x + d, y - c};
    engine::Vec2 topRight{x + d, y + c};
    engine::Vec2 topLeft{x - d, y + c};
    WriteQuad(_quads_bg[static_cast<std::size_t>(index)], vh, botLeft, botRight, topRight, topLeft);

    // Written as a negation so that a NaN fill also stops here.
    if (!(fill > 0.0f)) return;
    const float b = border;
    botLeft += engine::Vec2(b, b);
    botRight += engine::Vec2(-b, b);
    topRight += engine::Vec2(-b, -b);
    topLeft += engine::Vec2(b, -b);
    // The left edge stays fixed while the right one moves. For x = 100, half width 20, border 2
    // and fill 0.5, the inset spans 82 to 118 and the right edge lands at 100.
    botRight.x = botLeft.x + (botRight.x - botLeft.x) * fill;
    topRight.x = topLeft.x + (topRight.x - topLeft.x) * fill;
    WriteQuad(_quads_fg[static_cast<std::size_t>(index)], vh, botLeft, botRight, topRight, topLeft);
}

void HealthBarGraphic::WriteQuad(Quad& quad, engine::VertexHelper& vh, const engine::Vec2& botLeft,
                                 const engine::Vec2& botRight, const engine::Vec2& topRight,
                                 const engine::Vec2& topLeft) const {
    // The offset comes off before scaling: with canvas scale 2 and offset 100, canvas x 140
    // becomes local 20.
    quad[BOT_LEFT].position = (botLeft - toLocalOffset) * toLocalScale;
    quad[BOT_RIGHT].position = (botRight - toLocalOffset) * toLocalScale;
    quad[TOP_RIGHT].position = (topRight - toLocalOffset) * toLocalScale;
    quad[TOP_LEFT].position = (topLeft - toLocalOffset) * toLocalScale;
    vh.AddQuad(quad.data());
}

} // namespace ZombieTypes
