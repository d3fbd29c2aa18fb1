/*
 * Rebuilds one mesh holding the health bars of the active enemies, with width and colour taken
 * from each bar's own settings. A rebuild clears the mesh, makes sure there are quad slots for the
 * whole list, takes the camera view once, and then projects and draws bar by bar. A bar's place in
 * the active list is also its slot in both quad arrays, so the slots must be grown before the
 * loop.
 */
#include "game/enemies/ZombieHealthBarsCanvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiModule.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"

namespace ZombieTypes {

float ZombieHealthBarsCanvas::preferredWidth() const {
    const engine::UiModule* ui = engine().GetModule<engine::UiModule>();
    return ui ? ui->screenSize().x : 0.0f;
}

float ZombieHealthBarsCanvas::preferredHeight() const {
    const engine::UiModule* ui = engine().GetModule<engine::UiModule>();
    return ui ? ui->screenSize().y : 0.0f;
}

void ZombieHealthBarsCanvas::EnsureSlots(std::size_t needed) {
    // The empty test matters when no enemy is active: 0 needed passes both size tests, so without
    // it the first rebuild would leave the arrays unmade. On a first call, 10 needed gives 64
    // slots and 70 needed gives 70.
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
    CaptureView();

    int index = 0;
    for (const ZombieHealthBar* bar : bars) {
        const ZombieHealth* h = bar->zombieHealth;
        if (h && h->maxHealth != 0) {
            // Above full health (healed past it) a bar stays full instead of running off the screen.
            const float fill = std::min(h->CurrHealthPercent(), 1.0f);
            DrawHealthBar(vh, index, *bar, fill);
        }
        // Skipped bars count too, which keeps index equal to the bar's place in the list and below
        // the slot count.
        ++index;
    }
}

void ZombieHealthBarsCanvas::DrawHealthBar(engine::VertexHelper& vh, int index, const ZombieHealthBar& bar,
                                           float fill) {
    const engine::Vec3 world = bar.transform().position() + engine::Vec3(0.0f, bar.HealthBarYOffset(), 0.0f);
    engine::Vec2 at;
    if (!ToCanvas(world, at)) return;
    // Each enemy has its own colour, so the quads are painted at every draw: a changed colour shows on the next
    // frame.
    const auto slot = static_cast<std::size_t>(index);
    Paint(_quads_bg[slot], Background);
    Paint(_quads_fg[slot], bar.HealthBarColor());
    const engine::Vec2 halfSize(bar.HealthBarWidth() * 0.5f, static_cast<float>(Height / 2));
    DrawBar(vh, index, at, halfSize, static_cast<float>(Border), fill);
}

} // namespace ZombieTypes
