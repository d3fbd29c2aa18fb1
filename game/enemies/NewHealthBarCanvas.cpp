#include "game/enemies/NewHealthBarCanvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"

namespace ZombieTypes {

void NewHealthBarCanvas::OnFirstFrame() {
    HealthBarGraphic::OnFirstFrame();
    InitArrays();
}

void NewHealthBarCanvas::InitArrays() {
    const std::size_t needed = ZombieHealthBar::Active.size();
    if (!_quads_bg.empty() && _quads_bg.size() >= needed && _quads_fg.size() >= needed) return;
    const std::size_t slots = std::max<std::size_t>(MIN_SLOTS, needed);
    // Every bar has the same colours, so the quads are painted once here and only moved afterwards.
    _quads_bg.assign(slots, Quad{});
    _quads_fg.assign(slots, Quad{});
    for (Quad& q : _quads_bg) Paint(q, backgroundColor);
    for (Quad& q : _quads_fg) Paint(q, foregroundColor);
}

void NewHealthBarCanvas::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (_quads_bg.empty() || !mainCamera) return;
    // Room for every slot once; later rebuilds fill the same storage.
    vh.ReserveQuads(static_cast<int>(_quads_bg.size() * 2));
    CaptureView();

    const std::vector<ZombieHealthBar*>& bars = ZombieHealthBar::Active;
    const int count = static_cast<int>(bars.size());
    const int slots = slotCount();
    if (count > slots && !overflowReported) {
        overflowReported = true;
        engine::LogWarning(
            "NewHealthBarCanvas: more active enemies than health bar slots; the extra bars are not drawn");
    }
    const engine::Vec2 halfSize(hbWidth * 0.5f, hbHeight * 0.5f);
    for (int i = 0; i < count && i < slots; ++i) {
        const ZombieHealthBar* bar = bars[static_cast<std::size_t>(i)];
        const ZombieHealth* h = bar->zombieHealth;
        if (!h || h->maxHealth == 0) continue;
        // Above full health (healed past it) a bar stays full instead of running off the screen.
        const float fill = std::min(h->CurrHealthPercent(), 1.0f);
        // Compared in double: 1 of 100 in float is just below 0.01 and shows no bar, 2 of 100 does.
        if (static_cast<double>(fill) < 0.01) continue;
        const engine::Vec3 p = bar->transform().position() + engine::Vec3(0.0f, bar->HealthBarYOffset(), 0.0f);
        engine::Vec2 at;
        if (ToCanvas(p, at)) DrawBar(vh, i, at, halfSize, hbBorder, fill);
    }
}

} // namespace ZombieTypes
