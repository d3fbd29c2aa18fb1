/*
 * Runs a classic level from layout to result. On creation it instantiates the current variant's
 * enemy combo and derives the three medal times from the Silver time. During play it refreshes the
 * clock, and each enemy death checks whether the arena is empty, which leads to victory. Victory
 * floors the play time, picks the medal, works out the XP, unlocks what comes next and stores a
 * better result. The next variant index chosen at creation is used again for the unlock and for
 * loading the next level.
 */
#include "game/levels/ClassicLevelManager.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerData.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/OptionalUi.h"

namespace {
using optional_ui::SetText;
using optional_ui::Show;
const char* WinName(LevelWinType type) {
    switch (type) {
    case LevelWinType::Gold: return "Gold";
    case LevelWinType::Silver: return "Silver";
    case LevelWinType::Bronze: return "Bronze";
    case LevelWinType::NoWin: return "NoWin";
    }
    return "NoWin";
}
} // namespace

ClassicLevelManager::ClassicLevelManager() {
    // These assignments run after the header's member initialisers, so changing only the defaults
    // there has no effect on the multipliers.
    goldXPMultiplier = 2.0f;
    silverXPMultiplier = 1.5f;
}

// Variants 1, 4 and 7 are not part of the chain and yield -1, as does 9, which only marks the end
// of a level.
int ClassicLevelManager::NextVariant(int current) {
    switch (current) {
    case 0: return 2;
    case 2: return 3;
    case 3: return 5;
    case 5: return 6;
    case 6: return 8;
    case 8: return 9;
    default: return -1;
    }
}

// 75 seconds splits into 1 minute and 15 seconds and reads "01:15".
std::string ClassicLevelManager::TimeText(int seconds) { return engine::Format::Time(seconds / 60, seconds % 60); }

// Without a game manager this looks up level 0, variant 0. An index out of range gives null, which
// callers must handle; the pointer refers into levelData and lasts only while those vectors stay
// unchanged.
const ClassicLevelManager::LevelVariant* ClassicLevelManager::CurrentVariant() const {
    const int level = gameManager ? gameManager->CurrLevelIndex() : 0;
    const int variant = gameManager ? gameManager->CurrLevelVariantIndex() : 0;
    if (level < 0 || level >= static_cast<int>(levelData.size())) return nullptr;
    const std::vector<LevelVariant>& variants = levelData[static_cast<std::size_t>(level)].levelVariants;
    if (variant < 0 || variant >= static_cast<int>(variants.size())) return nullptr;
    return &variants[static_cast<std::size_t>(variant)];
}

void ClassicLevelManager::HidePlayClockAndEnemyBar() {
    Show(clockPanel, false);
    Show(enemyBarPanel, false);
}

void ClassicLevelManager::DoAwake() {
    SpawnLevelData();
    SetupTimeTargets();
}

void ClassicLevelManager::SpawnLevelData() {
    const int level = gameManager ? gameManager->CurrLevelIndex() : 0;
    const int variant = gameManager ? gameManager->CurrLevelVariantIndex() : 0;
    const LevelVariant* current = CurrentVariant();
    if (current && current->enemyComboPrefab) {
        engine().Instantiate(*current->enemyComboPrefab);
    } else {
        // The menus offer only laid-out variants; a missing one plays an empty arena rather than failing.
        engine::LogError("No enemy layout for classic level " + engine::Format::Int(level) + " variant " +
                         engine::Format::Int(variant));
    }
    // On an index outside the chain, nextLevelVariantIndex keeps its earlier value.
    const int next = NextVariant(variant);
    if (next < 0)
        engine::LogError("INVALID LEVEL VARIANT INDEX");
    else
        nextLevelVariantIndex = next;
}

void ClassicLevelManager::SetupTimeTargets() {
    const LevelVariant* current = CurrentVariant();
    silverTimeSeconds = current ? current->silverTimeSeconds : 0;
    // Rounding up favours the player: a Silver time of 50 gives Gold 38 (from 37.5) and Bronze 75.
    // With no variant all three are 0, so a run of one second or more earns no medal.
    goldTimeSeconds = static_cast<int>(std::ceil(goldTimeFactor * static_cast<float>(silverTimeSeconds)));
    bronzeTimeSeconds = static_cast<int>(std::ceil(bronzeTimeFactor * static_cast<float>(silverTimeSeconds)));
    SetText(goldTimeText, TimeText(goldTimeSeconds));
    SetText(silverTimeText, TimeText(silverTimeSeconds));
    SetText(bronzeTimeText, TimeText(bronzeTimeSeconds));
    SetText(goldTargetTimeText, TimeText(goldTimeSeconds));
    SetText(silverTargetTimeText, TimeText(silverTimeSeconds));
    SetText(bronzeTargetTimeText, TimeText(bronzeTimeSeconds));
}

void ClassicLevelManager::DoUpdate() {
    const int secs = static_cast<int>(std::floor(totalTime));
    // The text changes once a second; building it every frame would only churn strings.
    if (secs == shownSeconds) return;
    // shownSeconds starts at -1, so second 0 is written too.
    shownSeconds = secs;
    SetText(timerText, TimeText(secs));
}

void ClassicLevelManager::DoEnemyDied(ZombieType zombieType) {
    (void)zombieType;
    // Relies on the count already leaving out the enemy that just died.
    if (currZombiesSpawned == 0) Victory();
}

void ClassicLevelManager::DoVictory() {
    const int level = gameManager ? gameManager->CurrLevelIndex() : 0;
    const int variant = gameManager ? gameManager->CurrLevelVariantIndex() : 0;
    // Fractions are dropped before judging, so 45.9 seconds still meets a Gold time of 45.
    const int secs = static_cast<int>(std::floor(totalTime));
    SetText(timerText, TimeText(secs));
    SetText(playerTimeText, TimeText(secs));

    if (secs > bronzeTimeSeconds) {
        canUpdateXp = false;
        Show(nextLevelButton, false);
        Show(noWinPanel, true);
        winType = LevelWinType::NoWin;
    } else {
        // With the default values, level 2, variant 5 gives 100 + 100 = 200, then 20 for the 3 to
        // 5 range and 20 for remainder 2, making 240. The medal multiplier comes last and scales
        // the bonuses too: 480 for Gold, 360 for Silver, 240 for Bronze.
        xpEarned = baseXp + static_cast<int>(levelXpFactor * static_cast<float>(level * baseXp));
        if (variant >= 3 && variant <= 5) xpEarned += levelVariantXp;
        if (variant >= 6) xpEarned += 2 * levelVariantXp;
        if (variant % 3 == 2) xpEarned += levelVariantXp;
        if (variant % 3 == 1) xpEarned += 2 * levelVariantXp;

        if (secs <= goldTimeSeconds) {
            xpEarned = static_cast<int>(goldXPMultiplier * static_cast<float>(xpEarned));
            Show(goldStarPanel, true);
            winType = LevelWinType::Gold;
        } else if (secs <= silverTimeSeconds) {
            xpEarned = static_cast<int>(silverXPMultiplier * static_cast<float>(xpEarned));
            Show(silverStarPanel, true);
            winType = LevelWinType::Silver;
        } else {
            Show(bronzeStarPanel, true);
            winType = LevelWinType::Bronze;
        }

        if (playerData) {
            playerData->AddPlayerXP(xpEarned);
            // The unlock itself happens in this call, and its result decides whether the button
            // shows.
            Show(nextLevelButton, playerData->TryUnlockNextLevelVariant(level, nextLevelVariantIndex));
            // Only six classic levels have a level-complete achievement.
            if (variant == playerData->NumLevelVariants() - 1 && level >= 0 && level <= 5 &&
                GooglePlayManager::instance)
                GooglePlayManager::instance->ActivateAchievement(
                    static_cast<GooglePlayManager::AchievementReportName>(level));
        }
    }

    // Lower enum values rank as better here, so an equal or worse result leaves the stored medal
    // and its scrap untouched and is not sent to Firebase.
    if (playerData && winType < playerData->GetLevelWinType(level, variant)) {
        playerData->SetLevelWinType(level, variant, winType, totalZombiesScrapped);
        if (FirebaseManager::instance)
            FirebaseManager::instance->ClassicLevelCompleted(level, variant, totalZombiesScrapped, secs);
    }
    engine::RunInfo::Report("medal", WinName(winType));
    engine::RunInfo::ReportCount("variant", variant);
}

void ClassicLevelManager::LoadNextLevel() {
    if (!gameManager || !playerData) return;
    // After variant 8 the next index is 9; with nine variants that fails this test and moves on to
    // variant 0 of the following level.
    if (nextLevelVariantIndex < playerData->NumLevelVariants())
        gameManager->LoadLevel(LevelType::Classic, gameManager->CurrLevelIndex(), nextLevelVariantIndex);
    else
        gameManager->LoadLevel(LevelType::Classic, gameManager->CurrLevelIndex() + 1, 0);
}
