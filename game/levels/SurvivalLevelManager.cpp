/*
 * Drives play as a series of timed waves on top of the base class's level flow. DoAwake places the
 * first wave while the level is created, and its start signal comes from the base's count-down.
 * Each later wave begins in SpawnNextWave, either because the wave clock ran out in DoUpdate or
 * because the last living enemy fell in DoEnemyDied. DoGameOver then turns the kills and the wave
 * index into XP, score and records before the base shows its end panel.
 */
#include "game/levels/SurvivalLevelManager.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/SurvivalSpawner.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/PlayerData.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/OptionalUi.h"

namespace {
using optional_ui::SetText;
// Splits whole seconds into minutes and seconds: 125 gives 2 and 5.
std::string TimerText(int seconds) { return engine::Format::Time(seconds / 60, seconds % 60); }
} // namespace

SurvivalLevelManager::SurvivalLevelManager() {
    countdownTime = 3.0f;
    canCountTime = true;
    isCountingDown = true;
    canUpdateXp = true;
}

void SurvivalLevelManager::DoAwake() {
    if (engine::GameObject* player = engine().FindWithTag("Player")) playerHealth = player->GetComponent<PlayerHealth>();
    const int level = gameManager ? gameManager->CurrLevelIndex() : 0;
    // An index outside the list or an empty slot leaves survivalSpawner unset; each later use
    // tests it, so the waves still count up but spawn nothing.
    if (level >= 0 && level < static_cast<int>(levelDataPrefabs.size()) && levelDataPrefabs[static_cast<std::size_t>(level)]) {
        engine::GameObject& layout = engine().Instantiate(*levelDataPrefabs[static_cast<std::size_t>(level)]);
        survivalSpawner = layout.GetComponent<SurvivalSpawner>();
    }
    if (survivalSpawner)
        survivalSpawner->Initialize();
    else
        engine::LogError("No survival layout for level " + engine::Format::Int(level));
    if (refillHealthWave < 1) engine::LogError("refillHealthWave must be at least 1; health will not be refilled");

    // SpawnNextWave is not reused here because it would raise onStartGame before the count-down
    // has ended.
    ++currWaveIndex;
    ShowWave();
    if (survivalSpawner) survivalSpawner->SpawnNextWave(currWaveIndex);
    currTime = static_cast<float>(maxWaveTime);
    reportName = level;
}

void SurvivalLevelManager::ShowWave() {
    SetText(waveText, "Wave - " + engine::Format::Int(currWaveIndex));
    engine::RunInfo::ReportCount("wave", currWaveIndex);
}

// The base calls this only between the count-down and the level's end, so the wave clock stands
// still outside play.
void SurvivalLevelManager::DoUpdate() {
    if (!canCountTime) return;
    if (currTime >= 0.0f) {
        currTime -= engine::Time::deltaTime();
        // Rounding up shows 1 until the clock reaches zero; a long frame that takes it to -1.2
        // gives -1, which is then held at 0.
        const int secs = static_cast<int>(std::ceil(currTime));
        const int shown = secs < 0 ? 0 : secs;
        // The text changes once a second; building it every frame would only churn strings.
        if (shown != shownSeconds) {
            shownSeconds = shown;
            SetText(timerText, TimerText(shown));
        }
    } else {
        SpawnNextWave();
    }
}

void SurvivalLevelManager::SpawnNextWave() {
    ++currWaveIndex;
    ShowWave();
    if (survivalSpawner) survivalSpawner->SpawnNextWave(currWaveIndex);
    currTime = static_cast<float>(maxWaveTime);
    // The first test also guards the remainder against division by zero. With refillHealthWave at
    // 3, health is refilled on waves 3, 6, 9 and so on.
    if (refillHealthWave >= 1 && currWaveIndex % refillHealthWave == 0 && playerHealth) playerHealth->RefillHealth();
    // Raised after the spawn call, since enemies subscribe when enabled and would miss an earlier
    // signal.
    StartGame();
}

void SurvivalLevelManager::DoEnemyDied(ZombieType zombieType) {
    if (survivalSpawner) survivalSpawner->UpdateSpawnPoint(zombieType);
    // The base has already lowered the count, which spans waves: two survivors of wave 4 must also
    // die before wave 5 can end early.
    if (currZombiesSpawned == 0) SpawnNextWave();
}

void SurvivalLevelManager::DoGameOver() {
    const int level = gameManager ? gameManager->CurrLevelIndex() : 0;
    engine::Log("Bots Scrapped: " + engine::Format::Int(totalZombiesScrapped) +
                ", Wave Index: " + engine::Format::Int(currWaveIndex));
    const int time = static_cast<int>(std::ceil(totalTime));
    SetText(endScrappedText, engine::Format::Int(totalZombiesScrapped));
    SetText(endWaveLevelText, engine::Format::Int(currWaveIndex));
    if (playerData) {
        // Read before this run is stored below, so the panel shows the record as it stood before
        // the run.
        const SurvivalLevelData best = playerData->GetSurvivalLevelData(level);
        SetText(bestScrappedText, engine::Format::Int(best.highestBodyCount));
        SetText(bestWaveLevelText, engine::Format::Int(best.highestWaveLevel));
    }
    // Rounds up, so 5 kills at a multiplier of 0.5 earn 3 XP. The base reads xpEarned after this
    // method returns, to decide on the tripling offer.
    xpEarned = static_cast<int>(std::ceil(xpMultiplier * static_cast<float>(totalZombiesScrapped)));
    // 40 kills with wave 5 reached score 200.
    const int score = totalZombiesScrapped * currWaveIndex;
    SetText(scoreText, engine::Format::Int(score));
    if (playerData) {
        playerData->AddPlayerXP(xpEarned);
        playerData->AddSurvivalLevelData(level, totalZombiesScrapped, currWaveIndex);
    }
    if (FirebaseManager::instance)
        FirebaseManager::instance->SurvivalLevelCompleted(level, time, totalZombiesScrapped, currWaveIndex);
    // The four survival leaderboards belong to level indices 0 to 3.
    if (GooglePlayManager::instance && reportName >= 0 && reportName <= 3)
        GooglePlayManager::instance->ReportScore(static_cast<GooglePlayManager::LeaderboardReportName>(reportName),
                                                 score);
    engine::Log("Score: " + engine::Format::Int(score) + ", XP: " + engine::Format::Int(xpEarned));
    engine::RunInfo::ReportCount("score", score);
}

void SurvivalLevelManager::ShowLeaderboard() {
    GooglePlayManager* services = GooglePlayManager::instance;
    if (!services || !services->IsSignedIn()) {
        StartRoutine(ShowSignedOut());
        return;
    }
    services->ShowLeaderboard(gameManager ? gameManager->CurrLevelIndex() : 0);
}

engine::Routine SurvivalLevelManager::ShowSignedOut() {
    float tempTime = 0.0f;
    while (tempTime < 1.5f) {
        tempTime += engine::Time::deltaTime();
        // Set again every frame so that overlapping requests work: if a second starts 1 second
        // after the first, the first hides the panel at 1.5 seconds and the second brings it back
        // until about 2.5.
        if (signedOutPanel) signedOutPanel->SetActive(true);
        co_await engine::WaitFrames{1};
    }
    if (signedOutPanel) signedOutPanel->SetActive(false);
}

void SurvivalLevelManager::Share() {
    if (FacebookManager::instance) FacebookManager::instance->Share();
}
