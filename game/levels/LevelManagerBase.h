#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Gradient.h"
#include "game/levels/BloodPoolData.h"
#include "game/levels/LevelType.h"
#include "game/levels/ZombiePoolData.h"
#include "game/levels/ZombieType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

class BloodQuad;
class GameManager;
class PlayerData;

/// The run of one level, from the creation of the level scene to the moment the player leaves it.
///
/// It lives on the level scene's object tagged "Level Manager". On creation it resets the time scale, raises
/// the enemy cap by the level index, sets up its pools, fills the XP display, runs the mode's set-up, starts
/// the level music and a count-down; when the count-down ends, onStartGame wakes the robot and the enemies.
/// During play it keeps the play clock and the enemy counters with the enemy bar. It ends in Victory (raised
/// by a mode) or PlayerDied, shows the matching panel, animates the XP award and offers to triple it through
/// a rewarded advert.
///
/// The two modes derive from it and supply DoAwake, DoUpdate, DoVictory, DoEnemyDied and DoGameOver.
class LevelManagerBase : public engine::Component {
  public:
    using LevelType = ::LevelType;
    using ZombieType = ::ZombieType;

    /// Tag of the level manager's object; enemies and spawners find the level manager by it.
    static constexpr std::string_view TAG = "Level Manager";
    /// Seconds the XP bar takes to climb to the award. [> 0]
    static constexpr float XP_ANIMATION_TIME = 2.0f;

    /// Callback type of onStartGame: no arguments, no result.
    using OnStartGame = engine::StaticEvent<>::Callback;
    /// Raised when the count-down ends (and by the survival mode after each new wave). The robot subscribes on
    /// its first frame, every enemy each time it is enabled; each unsubscribes when it starts or is disabled.
    static engine::StaticEvent<> onStartGame;

    // ---- scene data (interface objects are not owned and may be null) ----
    /// The count-down panel.
    engine::GameObject* startGamePanel = nullptr;
    /// The count-down number.
    engine::Text* countdownText = nullptr;
    /// The in-play interface (controls, pause button, enemy bar); hidden when the level ends.
    engine::GameObject* mainOptionsUI = nullptr;
    /// The victory panel.
    engine::GameObject* victoryOptionsUI = nullptr;
    /// The game-over panel.
    engine::GameObject* gameOverOptionsUI = nullptr;
    /// Seconds left in the count-down; counts down to below zero. [>= 0]
    float countdownTime = 3.0f;
    /// Text of the XP bar: current XP and XP cap.
    engine::Text* xpText = nullptr;
    /// Number of unspent upgrade points.
    engine::Text* upgradesAvailableText = nullptr;
    /// The XP bar, drawn by fill amount 0 to 1.
    engine::Image* xpBar = nullptr;
    /// The offer to triple the level's XP by watching an advert.
    engine::Button* tripleXpButton = nullptr;
    /// The in-play block of the enemy bar and its text.
    engine::GameObject* enemyBarPanel = nullptr;
    /// The enemy bar (fill amount).
    engine::Image* zombieHealthBarImage = nullptr;
    /// Text of the enemy bar: living and spawned enemies.
    engine::Text* zombieHealthText = nullptr;
    /// Colour of the enemy bar by its fill.
    engine::Gradient zombieHealthGradient;
    /// Cap on enemies alive at once; the scene gives the base, creation raises it by the level index. [>= 0]
    int maxSpawnableEnemies = 10;
    /// Cap increase per level index (truncated after multiplying). [>= 0]
    float levelMaxEnemiesIncrease = 0.0f;
    /// Parent of idle pooled enemies.
    engine::Transform* zombiePoolParent = nullptr;
    /// One enemy pool per type the level uses (only the first entry of a type is used).
    std::vector<ZombiePoolData> zombiePoolData;
    /// The blood-decal pool.
    BloodPoolData bloodPoolData;

    // ---- run state ----
    /// Enemies spawned in this level run.
    int totalZombiesSpawned = 0;
    /// The player's XP within the current XP level when the level was created.
    int startingXp = 0;
    /// The player's XP level when the level was created: where the XP bar's climb starts.
    int startingXpLevel = 0;

    /// Freezes the level (time scale 0) and lets the screen sleep as the system says.
    void Pause();
    /// Resumes the level (time scale 1) and keeps the screen awake.
    void Continue();
    /// Loads the active scene again: a fresh run of the same level.
    void RestartLevel();
    /// Stops the level music and loads the main menu.
    void LoadMainMenu();
    /// The robot was destroyed: ends the level in game over (ignored once the level has ended).
    void PlayerDied();
    /// A pooled enemy was brought into play: one more living and one more spawned enemy.
    void EnemySpawned();
    /// An enemy was destroyed: counters, enemy bar, blood decal, back to its pool, then the mode's reaction.
    /// Ignored entirely once the level has ended.
    void EnemyDied(ZombieType zombieType, engine::GameObject& zombieGameObject);
    /// An idle enemy of the type taken out of its pool: inactive, detached, for the caller to place and activate.
    /// Null when the enemy cap is reached, when the type has no pool (logged) or when its pool is empty at this
    /// moment (a growth is under way; callers treat it as no spawn and may try again later).
    engine::GameObject* TrySpawnEnemy(ZombieType zombieType);
    /// A decal at the end of its life goes back to the blood pool.
    void ReturnBloodToPool(engine::GameObject& bloodQuadGameObject, BloodQuad& bloodQuad);
    /// The advert's answer: on true the award is tripled once and the XP bar animates again.
    void TripleXp(bool success);

    /// True until the count-down ends.
    bool IsCountingDown() const { return isCountingDown; }
    /// True once the level has ended (victory or game over).
    bool IsGameOver() const { return gameOver; }
    /// Seconds of play so far (frame time from the end of the count-down to the end of the level).
    float TotalTime() const { return totalTime; }
    /// Enemies alive now.
    int CurrZombiesSpawned() const { return currZombiesSpawned; }
    /// Enemies destroyed in this level run.
    int TotalZombiesScrapped() const { return totalZombiesScrapped; }
    /// XP earned in this level (set by the mode when the level ends).
    int XpEarned() const { return xpEarned; }
    /// Whether the level's end shows the XP animation (and, when XP was earned, the triple-XP offer).
    bool CanUpdateXp() const { return canUpdateXp; }

    void OnCreate() override;
    void OnFrameStep() override;
    void OnDisable() override;

  protected:
    /// The mode's own set-up, at the end of creation before the music and the count-down.
    virtual void DoAwake() = 0;
    /// The mode's per-frame work during play, after totalTime has advanced.
    virtual void DoUpdate() = 0;
    /// The mode's victory work (XP award, panels), after gameOver is set.
    virtual void DoVictory() = 0;
    /// The mode's reaction to one enemy's death, with the counters already updated.
    virtual void DoEnemyDied(ZombieType zombieType) = 0;
    /// The mode's game-over work (XP award, records), after gameOver is set.
    virtual void DoGameOver() = 0;

    /// Ends the level in victory.
    void Victory();
    /// Raises onStartGame (if anyone listens).
    static void StartGame();

    /// GameManager::instance, taken on creation.
    GameManager* gameManager = nullptr;
    /// PlayerData::instance, taken on creation.
    PlayerData* playerData = nullptr;

    /// True until the count-down ends.
    bool isCountingDown = true;
    /// Enemies alive now (spawned and not yet destroyed).
    int currZombiesSpawned = 0;
    /// Enemies destroyed in this level run.
    int totalZombiesScrapped = 0;
    /// The level has ended (victory or game over).
    bool gameOver = false;
    /// Seconds of play, in frame time, from the end of the count-down to the end of the level.
    float totalTime = 0.0f;
    /// XP earned in this level; set by the mode when the level ends.
    int xpEarned = 0;
    /// Whether the level's end shows the XP animation and the triple-XP offer; a mode may clear it.
    bool canUpdateXp = true;

  private:
    engine::Routine StartCountdown();
    engine::Routine UpdateXpUi(bool tripleXp);
    void EndLevel(engine::GameObject* panel);
    void UpdateEnemyBar();
    void ShowXp(int currXp, int xpCap, int upgrades);
    /// XP that finishes an XP level, as the progress model prices it (at least 1).
    int XpCapOfLevel(int xpLevel) const;
    void OnTripleXpClicked();
    void SetUpZombiePool();
    void SetUpBloodPool();
    void ActivateBlood(ZombieType zombieType, engine::GameObject& zombieGameObject);
    void ReturnZombieToPool(ZombieType zombieType, engine::GameObject& zombieGameObject);
    ZombiePoolData* FindPool(ZombieType zombieType);
    engine::Routine AddZombiesToPool(std::size_t entryIndex, int amountToSpawn);
    engine::Routine AddBloodToPool();
    void MakeBlood();
};
