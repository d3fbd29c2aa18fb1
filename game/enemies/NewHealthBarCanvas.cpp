#include "game/enemies/NewHealthBarCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"

namespace ZombieTypes {
namespace {

// The bar colours are stored as 8-bit colour, as the rest of the interface's vertex colours are.
engine::Vec4 To8Bit(const engine::Vec4& c) {
    const engine::Vec4 clamped = glm::clamp(c, engine::Vec4(0.0f), engine::Vec4(1.0f));
    return glm::round(clamped * 255.0f) / 255.0f;
}

} // namespace

void NewHealthBarCanvas::OnFirstFrame() {
    Graphic::OnFirstFrame();
    InitArrays();
    // The bars lie over the whole screen; they must never take touches from the controls beneath.
    SetRaycastTarget(false);
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void NewHealthBarCanvas::InitArrays() {
    const std::size_t needed = ZombieHealthBar::Active.size();
    if (!_quads_bg.empty() && _quads_bg.size() >= needed && _quads_fg.size() >= needed) return;
    const std::size_t slots = std::max<std::size_t>(MIN_SLOTS, needed);
    const engine::Vec4 bg = To8Bit(backgroundColor);
    const engine::Vec4 fg = To8Bit(foregroundColor);
    _quads_bg.assign(slots, Quad{});
    _quads_fg.assign(slots, Quad{});
    for (Quad& q : _quads_bg)
        for (engine::UiMeshVertex& v : q) v.color = bg;
    for (Quad& q : _quads_fg)
        for (engine::UiMeshVertex& v : q) v.color = fg;
}

void NewHealthBarCanvas::RefreshCanvasRect() {
    const engine::Canvas* c = canvas();
    canvasRectTransform = c ? c->rectTransform() : rectTransform();
    if (canvasRectTransform) canvasRect = canvasRectTransform->rect();
}

void NewHealthBarCanvas::OnFrameStep() {
    SetVerticesDirty();
    // Looked up again each frame: cheap, follows a camera replaced during the level, and never dangles. The
    // canvas rectangle follows a resized window the same way.
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void NewHealthBarCanvas::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (_quads_bg.empty() || !mainCamera) return;
    // Room for every slot once; later rebuilds fill the same storage.
    vh.ReserveQuads(static_cast<int>(_quads_bg.size() * 2));

    projector.Capture(*mainCamera);
    toLocalScale = engine::Vec2(1.0f);
    toLocalOffset = engine::Vec2(0.0f);
    if (const engine::RectTransform* rt = rectTransform()) {
        const engine::RectTransform::CanvasMapping m = rt->ToCanvas();
        toLocalScale =
            engine::Vec2(m.scale.x != 0.0f ? 1.0f / m.scale.x : 1.0f, m.scale.y != 0.0f ? 1.0f / m.scale.y : 1.0f);
        toLocalOffset = m.offset;
    }

    const std::vector<ZombieHealthBar*>& bars = ZombieHealthBar::Active;
    const int count = static_cast<int>(bars.size());
    const int slots = slotCount();
    if (count > slots && !overflowReported) {
        overflowReported = true;
        engine::LogWarning(
            "NewHealthBarCanvas: more active enemies than health bar slots; the extra bars are not drawn");
    }
    for (int i = 0; i < count && i < slots; ++i) {
        const ZombieHealthBar* bar = bars[static_cast<std::size_t>(i)];
        const ZombieHealth* h = bar->zombieHealth;
        if (!h || h->maxHealth == 0) continue;
        // Above full health (healed past it) a bar stays full instead of running off the screen.
        const float fill = std::min(h->CurrHealthPercent(), 1.0f);
        // Compared in double: 1 of 100 in float is just below 0.01 and shows no bar, 2 of 100 does.
        if (static_cast<double>(fill) < 0.01) continue;
        const engine::Vec3 p = bar->transform().position() + engine::Vec3(0.0f, bar->HealthBarYOffset(), 0.0f);
        DrawHealthBar(vh, i, p, fill);
    }
}

void NewHealthBarCanvas::DrawHealthBar(engine::VertexHelper& vh, int index, const engine::Vec3& worldPosition,
                                       float fill) {
    const engine::Vec3 viewport = projector.ToViewport(worldPosition);
    // A point behind the camera projects mirrored into the view; it has no bar to show.
    if (viewport.z <= 0.0f) return;
    const float width = canvasRect.width;
    const float height = canvasRect.height;
    const float x = viewport.x * width;
    if (x < 0.0f || x > width) return;
    const float y = viewport.y * height;
    if (y < 0.0f || y > height) return;

    const float d = hbWidth * 0.5f;
    const float c = hbHeight * 0.5f;
    botLeft = {x - d, y - c};
    botRight = {x + d, y - c};
    topRight = {x + d, y + c};
    topLeft = {x - d, y + c};
    WriteQuad(_quads_bg[static_cast<std::size_t>(index)], vh);

    if (!(fill > 0.0f)) return;
    const float b = hbBorder;
    botLeft += engine::Vec2(b, b);
    botRight += engine::Vec2(-b, b);
    topRight += engine::Vec2(-b, -b);
    topLeft += engine::Vec2(b, -b);
    botRight.x = botLeft.x + (botRight.x - botLeft.x) * fill;
    topRight.x = topLeft.x + (topRight.x - topLeft.x) * fill;
    WriteQuad(_quads_fg[static_cast<std::size_t>(index)], vh);
}

void NewHealthBarCanvas::WriteQuad(Quad& quad, engine::VertexHelper& vh) {
    quad[BOT_LEFT].position = (botLeft - toLocalOffset) * toLocalScale;
    quad[BOT_RIGHT].position = (botRight - toLocalOffset) * toLocalScale;
    quad[TOP_RIGHT].position = (topRight - toLocalOffset) * toLocalScale;
    quad[TOP_LEFT].position = (topLeft - toLocalOffset) * toLocalScale;
    vh.AddQuad(quad.data());
}

} // namespace ZombieTypes
