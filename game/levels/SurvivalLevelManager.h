#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "game/levels/LevelManagerBase.h"

namespace engine {
struct Template;
}

class PlayerHealth;
class SurvivalSpawner;

/// The endless level mode: enemies arrive in numbered waves from the level's survival spawner. A new wave starts
/// as soon as every living enemy is destroyed or when the wave timer runs out, whichever comes first; every
/// refillHealthWave waves the robot's health is refilled. There is no victory: the run ends with the robot. The
/// end screen shows this run's enemies scrapped and wave beside the stored bests; XP is awarded by enemies
/// scrapped, the bests are kept, and the score (scrapped × wave) goes to the level's leaderboard.
class SurvivalLevelManager : public LevelManagerBase {
public:
    SurvivalLevelManager();

    // ---- scene data (interface objects are not owned and may be null) ----
    /// "Wave - " and the current wave number.
    engine::Text* waveText = nullptr;
    /// The wave timer, minutes and seconds.
    engine::Text* timerText = nullptr;
    /// End screen: this run's enemies scrapped and the stored best.
    engine::Text* endScrappedText = nullptr;
    engine::Text* bestScrappedText = nullptr;
    /// End screen: this run's wave and the stored best.
    engine::Text* endWaveLevelText = nullptr;
    engine::Text* bestWaveLevelText = nullptr;
    /// End screen: this run's score.
    engine::Text* scoreText = nullptr;
    /// XP per enemy scrapped. [>= 0]
    float xpMultiplier = 1.5f;
    /// Notice shown for a moment when the leaderboard is asked for while signed out.
    engine::GameObject* signedOutPanel = nullptr;
    /// Seconds a wave may last before the next one is forced. [> 0]
    int maxWaveTime = 45;
    /// The robot's health is refilled at every wave whose number is a multiple of this. [>= 1]
    int refillHealthWave = 5;
    /// The survival layout of each level, by level index; each root carries a SurvivalSpawner (not owned).
    std::vector<const engine::Template*> levelDataPrefabs;

    // ---- run state ----
    /// The leaderboard of this level (its value is the level index).
    int reportName = 0;
    /// The spawner of the instantiated layout.
    SurvivalSpawner* survivalSpawner = nullptr;
    /// The current wave; 0 before the first, 1 for the first.
    int currWaveIndex = 0;
    /// Seconds left before the next wave is forced.
    float currTime = 0.0f;
    /// Gates the mode's per-frame work; never cleared.
    bool canCountTime = true;
    /// The robot's health.
    PlayerHealth* playerHealth = nullptr;

    /// Opens this level's leaderboard, or shows the signed-out notice for about 1.5 seconds.
    void ShowLeaderboard();
    /// Shares the game's store page.
    void Share();

protected:
    void DoAwake() override;
    void DoUpdate() override;
    void DoVictory() override {}
    void DoEnemyDied(ZombieType zombieType) override;
    void DoGameOver() override;

private:
    void SpawnNextWave();
    void ShowWave();
    engine::Routine ShowSignedOut();

    int shownSeconds = -1;
};
