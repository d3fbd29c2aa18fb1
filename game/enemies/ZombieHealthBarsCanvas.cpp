#include "game/enemies/ZombieHealthBarsCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"

namespace ZombieTypes {
namespace {

engine::Vec4 To8Bit(const engine::Vec4& c) {
    const engine::Vec4 clamped = glm::clamp(c, engine::Vec4(0.0f), engine::Vec4(1.0f));
    return glm::round(clamped * 255.0f) / 255.0f;
}

} // namespace

float ZombieHealthBarsCanvas::preferredWidth() const {
    const engine::UiModule* ui = engine().GetModule<engine::UiModule>();
    return ui ? ui->screenSize().x : 0.0f;
}

float ZombieHealthBarsCanvas::preferredHeight() const {
    const engine::UiModule* ui = engine().GetModule<engine::UiModule>();
    return ui ? ui->screenSize().y : 0.0f;
}

void ZombieHealthBarsCanvas::OnFirstFrame() {
    Graphic::OnFirstFrame();
    // The bars lie over the whole screen; they must never take touches from the controls beneath.
    SetRaycastTarget(false);
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void ZombieHealthBarsCanvas::OnFrameStep() {
    SetVerticesDirty();
    mainCamera = engine::Camera::MainOf(engine());
    RefreshCanvasRect();
}

void ZombieHealthBarsCanvas::RefreshCanvasRect() {
    const engine::Canvas* c = canvas();
    canvasRectTransform = c ? c->rectTransform() : rectTransform();
    if (canvasRectTransform) canvasRect = canvasRectTransform->rect();
}

void ZombieHealthBarsCanvas::EnsureSlots(std::size_t needed) {
    if (_quads_bg.size() >= needed && _quads_fg.size() >= needed && !_quads_bg.empty()) return;
    const std::size_t slots = std::max<std::size_t>(MIN_SLOTS, needed);
    _quads_bg.resize(slots);
    _quads_fg.resize(slots);
}

void ZombieHealthBarsCanvas::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const std::vector<ZombieHealthBar*>& bars = ZombieHealthBar::Active;
    EnsureSlots(bars.size());
    vh.ReserveQuads(static_cast<int>(_quads_bg.size() * 2));
    if (!mainCamera) return;

    projector.Capture(*mainCamera);
    toLocalScale = engine::Vec2(1.0f);
    toLocalOffset = engine::Vec2(0.0f);
    if (const engine::RectTransform* rt = rectTransform()) {
        const engine::RectTransform::CanvasMapping m = rt->ToCanvas();
        toLocalScale =
            engine::Vec2(m.scale.x != 0.0f ? 1.0f / m.scale.x : 1.0f, m.scale.y != 0.0f ? 1.0f / m.scale.y : 1.0f);
        toLocalOffset = m.offset;
    }

    int index = 0;
    for (const ZombieHealthBar* bar : bars) {
        const ZombieHealth* h = bar->zombieHealth;
        if (h && h->maxHealth != 0) {
            // Above full health (healed past it) a bar stays full instead of running off the screen.
            const float fill = std::min(h->CurrHealthPercent(), 1.0f);
            DrawHealthBarWorld(vh, index, *bar, fill);
        }
        ++index;
    }
}

void ZombieHealthBarsCanvas::DrawHealthBarWorld(engine::VertexHelper& vh, int index, const ZombieHealthBar& bar,
                                                float fill) {
    const engine::Vec3 world = bar.transform().position() + engine::Vec3(0.0f, bar.HealthBarYOffset(), 0.0f);
    const engine::Vec3 viewport = projector.ToViewport(world);
    // A point behind the camera projects mirrored into the view; it has no bar to show.
    if (viewport.z <= 0.0f) return;
    DrawHealthBarScreen(vh, index, viewport.x, viewport.y, bar, fill);
}

void ZombieHealthBarsCanvas::DrawHealthBarScreen(engine::VertexHelper& vh, int index, float viewportX, float viewportY,
                                                 const ZombieHealthBar& bar, float fill) {
    const float width = canvasRect.width;
    const float height = canvasRect.height;
    const float x = viewportX * width;
    if (x < 0.0f || x > width) return;
    const float y = viewportY * height;
    if (y < 0.0f || y > height) return;

    const float d = bar.HealthBarWidth() * 0.5f;
    const float c = static_cast<float>(Height / 2);
    botLeft = {x - d, y - c};
    botRight = {x + d, y - c};
    topRight = {x + d, y + c};
    topLeft = {x - d, y + c};
    WriteQuad(_quads_bg[static_cast<std::size_t>(index)], Background, vh);

    if (!(fill > 0.0f)) return;
    const float b = static_cast<float>(Border);
    botLeft += engine::Vec2(b, b);
    botRight += engine::Vec2(-b, b);
    topRight += engine::Vec2(-b, -b);
    topLeft += engine::Vec2(b, -b);
    botRight.x = botLeft.x + (botRight.x - botLeft.x) * fill;
    topRight.x = topLeft.x + (topRight.x - topLeft.x) * fill;
    WriteQuad(_quads_fg[static_cast<std::size_t>(index)], bar.HealthBarColor(), vh);
}

void ZombieHealthBarsCanvas::WriteQuad(Quad& quad, const engine::Vec4& colour, engine::VertexHelper& vh) {
    const engine::Vec4 c = To8Bit(colour);
    quad[BOT_LEFT].position = (botLeft - toLocalOffset) * toLocalScale;
    quad[BOT_RIGHT].position = (botRight - toLocalOffset) * toLocalScale;
    quad[TOP_RIGHT].position = (topRight - toLocalOffset) * toLocalScale;
    quad[TOP_LEFT].position = (topLeft - toLocalOffset) * toLocalScale;
    for (engine::UiMeshVertex& v : quad) v.color = c;
    vh.AddQuad(quad.data());
}

} // namespace ZombieTypes
