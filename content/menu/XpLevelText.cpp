/*
 * Writes the player's level, XP share and upgrade points into whichever widgets are set, on the
 * first frame and on each data change until destruction. Without PlayerData the old contents stay.
 */
#include "content/menu/XpLevelText.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"

namespace content {

void XpLevelText::OnFirstFrame() {
    Redraw();
    PlayerData::onDataChanged.Subscribe<&XpLevelText::Redraw>(this);
}

void XpLevelText::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&XpLevelText::Redraw>(this); }

void XpLevelText::Redraw() {
    const PlayerData* data = PlayerData::instance;
    if (!data) return;
    if (levelText) levelText->SetText("LVL " + engine::Format::Int(data->GetXPLevelIndex() + 1));
    const int cap = data->GetXPCap();
    // The casts prevent integer division: 50 of 200 XP gives 0.25. A cap of zero or less empties
    // the bar instead of dividing by it.
    if (xpBar) xpBar->SetFillAmount(cap > 0 ? static_cast<float>(data->GetCurrXP()) / static_cast<float>(cap) : 0.0f);
    if (pointsText) pointsText->SetText(engine::Format::Int(data->GetUpgradesAvailable()));
}

} // namespace content
