#pragma once
#include <vector>

#include "game/levels/LevelManagerBase.h"
#include "game/levels/LevelWinType.h"

namespace engine {
struct Template;
}

/// The timed level mode: one fixed enemy layout per variant, cleared against the clock. The level is won the
/// moment the last living enemy is destroyed; the floored play time earns Gold, Silver or Bronze, or no win
/// when slower than Bronze. A win awards XP (more for later levels, later variants and better medals), unlocks
/// the next variant (or the next level), keeps the best medal with its scrap, and on the last variant unlocks
/// the level's achievement. The robot's death simply ends the run.
class ClassicLevelManager : public LevelManagerBase {
public:
    using LevelWinType = ::LevelWinType;

    /// One variant of a level: its enemy combo (a group of fixed spawners) and its Silver time.
    struct LevelVariant {
        /// The enemy combo, placed as the template lays it out (not owned).
        const engine::Template* enemyComboPrefab = nullptr;
        /// Silver target time. [seconds, > 0]
        int silverTimeSeconds = 60;
    };
    /// The variants of one classic level, indexed by variant index.
    struct LevelData {
        std::vector<LevelVariant> levelVariants;
    };

    /// The variant that follows current in the order 0, 2, 3, 5, 6, 8 (9 after 8), or -1 for any other index.
    static int NextVariant(int current);
    /// Whole seconds as "{0:00}:{1:00}" minutes and seconds.
    static std::string TimeText(int seconds);

    ClassicLevelManager();

    /// Hides the in-play clock with its medal times and the enemy bar: for a layout that is not raced against
    /// the clock and has no enemies (the tutorial).
    void HidePlayClockAndEnemyBar();

    // ---- scene data (interface objects are not owned and may be null) ----
    /// Running play time during play; the final time at victory.
    engine::Text* timerText = nullptr;
    /// The in-play block of the clock and the medal times.
    engine::GameObject* clockPanel = nullptr;
    /// The final time, written at victory.
    engine::Text* playerTimeText = nullptr;
    /// One set of texts showing the three medal times.
    engine::Text* goldTimeText = nullptr;
    engine::Text* silverTimeText = nullptr;
    engine::Text* bronzeTimeText = nullptr;
    /// A second set of texts showing the same times.
    engine::Text* goldTargetTimeText = nullptr;
    engine::Text* silverTargetTimeText = nullptr;
    engine::Text* bronzeTargetTimeText = nullptr;
    /// The medal shown on the victory panel.
    engine::GameObject* goldStarPanel = nullptr;
    engine::GameObject* silverStarPanel = nullptr;
    engine::GameObject* bronzeStarPanel = nullptr;
    /// Shown instead of a medal when the time exceeds Bronze.
    engine::GameObject* noWinPanel = nullptr;
    /// The victory panel's next-level button; its click calls LoadNextLevel.
    engine::GameObject* nextLevelButton = nullptr;
    /// The variants of every level, by level index.
    std::vector<LevelData> levelData;
    /// Gold time = ceiling(goldTimeFactor × Silver time). [> 0]
    float goldTimeFactor = 0.75f;
    /// Bronze time = ceiling(bronzeTimeFactor × Silver time). [> 0]
    float bronzeTimeFactor = 1.5f;
    /// XP of a level-0, variant-0, Bronze win. [>= 0]
    int baseXp = 100;
    /// XP step for later variants. [>= 0]
    int levelVariantXp = 20;
    /// Growth of the base XP per level index. [>= 0]
    float levelXpFactor = 0.5f;
    /// XP multipliers of Gold and Silver.
    float goldXPMultiplier = 2.0f;
    float silverXPMultiplier = 1.5f;

    // ---- computed on creation ----
    /// This run's medal times. [seconds]
    int goldTimeSeconds = 0;
    int silverTimeSeconds = 0;
    int bronzeTimeSeconds = 0;
    /// The variant that follows the current one (0 until set).
    int nextLevelVariantIndex = 0;

    /// The result of the run once won (NoWin before, and for a run slower than Bronze).
    LevelWinType WinType() const { return winType; }

    /// Loads the next variant of this level, or variant 0 of the next level after the last variant.
    void LoadNextLevel();

protected:
    void DoAwake() override;
    void DoUpdate() override;
    void DoVictory() override;
    void DoEnemyDied(ZombieType zombieType) override;
    void DoGameOver() override {}

private:
    void SpawnLevelData();
    void SetupTimeTargets();
    const LevelVariant* CurrentVariant() const;

    LevelWinType winType = LevelWinType::NoWin;
    int shownSeconds = -1;
};
