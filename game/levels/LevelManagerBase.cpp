#include "game/levels/LevelManagerBase.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/RewardedAdvert.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/OptionalUi.h"

engine::StaticEvent<> LevelManagerBase::onStartGame;

namespace {
std::string Pair(int left, int right) { return engine::Format::Int(left) + " | " + engine::Format::Int(right); }

using optional_ui::SetText;
using optional_ui::Show;
} // namespace

void LevelManagerBase::OnCreate() {
    engine().SetTimeScale(1.0f);
    engine().SetNeverSleep(true);
    gameManager = GameManager::instance;
    playerData = PlayerData::instance;

    const int levelIndex = gameManager ? gameManager->CurrLevelIndex() : 0;
    maxSpawnableEnemies += static_cast<int>(levelMaxEnemiesIncrease * static_cast<float>(levelIndex));

    SetUpZombiePool();
    SetUpBloodPool();

    if (tripleXpButton) tripleXpButton->onClick.AddListener<&LevelManagerBase::OnTripleXpClicked>(this);

    if (playerData) {
        startingXp = playerData->GetCurrXP();
        startingXpLevel = playerData->GetXPLevelIndex();
        ShowXp(startingXp, playerData->GetXPCap(), playerData->GetUpgradesAvailable());
    }

    if (gameManager) {
        engine::RunInfo::Report("mode", gameManager->CurrLevelType() == LevelType::Survival ? "survival" : "classic");
        engine::RunInfo::ReportCount("level", levelIndex);
    }

    DoAwake();
    if (AudioManager::instance) AudioManager::instance->PlayLevelMusic();
    StartRoutine(StartCountdown());
}

void LevelManagerBase::OnFrameStep() {
    if (gameOver || isCountingDown) return;
    totalTime += engine::Time::deltaTime();
    DoUpdate();
}

// Ends the count-down, the XP animation and any pool growth, which all run as routines of this
// component.
void LevelManagerBase::OnDisable() { StopAllRoutines(); }

engine::Routine LevelManagerBase::StartCountdown() {
    Show(startGamePanel, true);
    while (countdownTime >= 0.0f) {
        countdownTime -= engine::Time::deltaTime();
        // Rounding up shows 3 for 2.4 seconds left; the last pass, just below zero, shows 0.
        SetText(countdownText, engine::Format::Int(static_cast<int>(std::ceil(countdownTime))));
        co_await engine::WaitFrames{1};
    }
    isCountingDown = false;
    Show(startGamePanel, false);
    StartGame();
}

void LevelManagerBase::StartGame() { onStartGame.Raise(); }

void LevelManagerBase::Pause() {
    engine().SetTimeScale(0.0f);
    engine().SetNeverSleep(false);
}

void LevelManagerBase::Continue() {
    engine().SetTimeScale(1.0f);
    engine().SetNeverSleep(true);
}

void LevelManagerBase::RestartLevel() { engine().LoadScene(engine().activeSceneIndex()); }

void LevelManagerBase::LoadMainMenu() {
    if (gameManager) gameManager->LoadMainMenu();
}

void LevelManagerBase::EnemySpawned() {
    ++currZombiesSpawned;
    ++totalZombiesSpawned;
    UpdateEnemyBar();
}

void LevelManagerBase::EnemyDied(ZombieType zombieType, engine::GameObject& zombieGameObject) {
    // After the end nothing moves between pools and no victory can follow a game over.
    if (gameOver) return;
    // Only the living count falls, so the bar shrinks with each kill: 3 alive of 10 spawned fills
    // it to 0.3.
    --currZombiesSpawned;
    ++totalZombiesScrapped;
    UpdateEnemyBar();
    ActivateBlood(zombieType, zombieGameObject);
    ReturnZombieToPool(zombieType, zombieGameObject);
    // Comes last because the survival mode may start the next wave from here; the counters must be
    // current and the enemy already handed back to its pool.
    DoEnemyDied(zombieType);
}

void LevelManagerBase::UpdateEnemyBar() {
    // Before the first spawn there is no share to show; an empty bar beats a division by zero.
    const float fill = totalZombiesSpawned > 0
                           ? static_cast<float>(currZombiesSpawned) / static_cast<float>(totalZombiesSpawned)
                           : 0.0f;
    if (zombieHealthBarImage) {
        zombieHealthBarImage->SetFillAmount(fill);
        zombieHealthBarImage->SetColor(zombieHealthGradient.Evaluate(fill));
    }
    SetText(zombieHealthText, Pair(currZombiesSpawned, totalZombiesSpawned));
}

void LevelManagerBase::Victory() {
    // Set before the mode's hook, so an enemy or robot death reported from then on is ignored.
    gameOver = true;
    DoVictory();
    EndLevel(victoryOptionsUI);
    engine::RunInfo::Report("result", "victory");
}

void LevelManagerBase::PlayerDied() {
    if (gameOver) return;
    gameOver = true;
    // Must run before EndLevel: the mode sets xpEarned here, and EndLevel animates and reports it.
    DoGameOver();
    EndLevel(gameOverOptionsUI);
    engine::RunInfo::Report("result", "game over");
}

void LevelManagerBase::EndLevel(engine::GameObject* panel) {
    // Tripling nothing would show an advert for nothing: a failed classic run or a survival run without a
    // single enemy scrapped earns no XP and gets no offer.
    if (tripleXpButton) tripleXpButton->gameObject().SetActive(canUpdateXp && xpEarned > 0);
    if (canUpdateXp) StartRoutine(UpdateXpUi(false));
    Show(mainOptionsUI, false);
    Show(panel, true);
    engine().SetNeverSleep(false);
    engine::RunInfo::Report("levelTime", totalTime);
    engine::RunInfo::ReportCount("scrapped", totalZombiesScrapped);
    engine::RunInfo::ReportCount("xp", xpEarned);
}

void LevelManagerBase::ShowXp(int currXp, int xpCap, int upgrades) {
    SetText(xpText, Pair(currXp, xpCap));
    // With a cap of zero the bar keeps its old fill, which avoids the division.
    if (xpBar && xpCap > 0) xpBar->SetFillAmount(static_cast<float>(currXp) / static_cast<float>(xpCap));
    SetText(upgradesAvailableText, engine::Format::Int(upgrades));
}

int LevelManagerBase::XpCapOfLevel(int xpLevel) const {
    if (!playerData) return 1;
    const PlayerDataConfig& config = playerData->config();
    const float base = static_cast<float>(config.baseXP);
    const float cap = config.xpIncreaseFactor * static_cast<float>(xpLevel) * base + base;
    // A cap below one would be a broken table; one keeps the climb moving.
    return cap >= 1.0f && cap < 2.0e9f ? static_cast<int>(cap) : 1;
}

engine::Routine LevelManagerBase::UpdateXpUi(bool tripleXp) {
    float currTime = 0.0f;
    const float animTime = XP_ANIMATION_TIME;

    engine::Log("Starting xp: " + engine::Format::Int(xpEarned));
    if (tripleXp) xpEarned *= 3;
    engine::Log("Ending xp: " + engine::Format::Int(xpEarned));

    // The climb runs from where the level started to where the progress model stands now, through every XP
    // level between, each shown with its own cap: it ends on the real result instead of wrapping at the new
    // level's cap.
    const int endLevel = playerData ? playerData->GetXPLevelIndex() : startingXpLevel;
    const int endXp = playerData ? playerData->GetCurrXP() : startingXp;
    double distance = 0.0;
    if (endLevel > startingXpLevel) {
        distance = static_cast<double>(XpCapOfLevel(startingXpLevel) - startingXp) + endXp;
        for (int l = startingXpLevel + 1; l < endLevel; ++l) distance += XpCapOfLevel(l);
    } else if (endLevel == startingXpLevel && endXp > startingXp) {
        distance = static_cast<double>(endXp - startingXp);
    }

    while (currTime < animTime) {
        const double t = currTime / animTime;
        // Walk the climbed distance level by level from the start.
        double v = static_cast<double>(startingXp) + t * distance;
        int shownLevel = startingXpLevel;
        int cap = XpCapOfLevel(shownLevel);
        while (v >= cap && shownLevel < endLevel) {
            v -= cap;
            cap = XpCapOfLevel(++shownLevel);
        }
        SetText(xpText, Pair(static_cast<int>(v), cap));
        if (xpBar) xpBar->SetFillAmount(static_cast<float>(v / cap));
        currTime += engine::Time::deltaTime();
        co_await engine::WaitFrames{1};
    }

    if (playerData) ShowXp(playerData->GetCurrXP(), playerData->GetXPCap(), playerData->GetUpgradesAvailable());
}

void LevelManagerBase::OnTripleXpClicked() {
    engine::Log("Double xp button clicked");
    RewardedAdvert* advert = RewardedAdvert::current;
    if (!advert) return;
    // The answer may come after this level is gone; find the level manager again by its object.
    const std::uint64_t id = gameObject().instanceId();
    advert->ShowDoubleXpAd([id](bool success) {
        engine::Engine* world = engine::Engine::CurrentOrNull();
        engine::GameObject* object = world ? world->FindById(id) : nullptr;
        if (!object || object->isDestroyed()) return;
        if (LevelManagerBase* level = object->GetComponent<LevelManagerBase>()) level->TripleXp(success);
    });
}

void LevelManagerBase::TripleXp(bool success) {
    if (!success) return;
    engine::Log("TRIPLINGGGGGGGGGGG");
    // Stops a first XP animation that is still running; otherwise two routines would write the
    // same text and bar.
    StopAllRoutines();
    // The single award was already added when the level ended, so only the other two parts are
    // added: 100 more for 50 earned. This must come before the routine, which triples xpEarned.
    if (playerData) playerData->AddPlayerXP(2 * xpEarned);
    StartRoutine(UpdateXpUi(true));
    // Reached only on success, so a skipped or failed advert leaves the offer open.
    if (tripleXpButton) tripleXpButton->gameObject().SetActive(false);
}

// The pools (SetUpZombiePool, SetUpBloodPool, TrySpawnEnemy, ActivateBlood and the returns) are in
// LevelManagerBasePools.cpp.
