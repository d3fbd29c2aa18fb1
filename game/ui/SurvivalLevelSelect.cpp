/*
 * Fills one Survival page from the saved records and connects its buttons to level loading and the
 * leaderboard. The records are read once, in OnFirstFrame, so a page that stays alive does not
 * pick up a later record by itself. Each manager and widget is checked for null, and a missing one
 * just drops its part of the page.
 */
#include "game/ui/SurvivalLevelSelect.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/ResultPanel.h"

namespace Main_Menu {

void SurvivalLevelSelect::OnFirstFrame() {
    if (PlayerData::instance) {
        const SurvivalLevelData records = PlayerData::instance->GetSurvivalLevelData(levelIndex);
        if (bodyCountText) bodyCountText->SetText(engine::Format::Int(records.highestBodyCount));
        if (highestWaveText) highestWaveText->SetText(engine::Format::Int(records.highestWaveLevel));
    }
    if (playButton) playButton->onClick.AddListener<&SurvivalLevelSelect::Play>(this);
    if (leaderBoardButton) leaderBoardButton->onClick.AddListener<&SurvivalLevelSelect::ShowLeaderboard>(this);
}

void SurvivalLevelSelect::Play() {
    if (GameManager::instance)
        GameManager::instance->LoadLevel(LevelType::Survival, levelIndex, GameManager::NO_VARIANT);
}

void SurvivalLevelSelect::ShowLeaderboard() {
    // A missing GooglePlayManager counts as signed out, so the notice appears then too.
    if (GooglePlayManager::instance && GooglePlayManager::instance->IsSignedIn())
        GooglePlayManager::instance->ShowLeaderboard(levelIndex);
    else
        StartRoutine(ResultPanel::Show(signedOutPanel));
}

void SurvivalLevelSelect::OnDisable() {
    if (signedOutPanel) signedOutPanel->SetActive(false);
}

} // namespace Main_Menu
