/*
 * Draws the scrap total on the first frame and again on each data change, using one method for
 * both.
 */
#include "game/ui/ScrapCounter.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"

void ScrapCounter::OnFirstFrame() {
    UpdateCount();
    PlayerData::onDataChanged.Subscribe<&ScrapCounter::UpdateCount>(this);
}

void ScrapCounter::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&ScrapCounter::UpdateCount>(this); }

void ScrapCounter::UpdateCount() {
    // Without a PlayerData instance the text keeps what it last showed.
    if (PlayerData::instance && scrapText)
        scrapText->SetText(engine::Format::Int(PlayerData::instance->GetTotalScrapCount()));
}
